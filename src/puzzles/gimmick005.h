#pragma once
// Puzzle 005, the six altar stones: a tap raises a stone one step, up to five, and the sixth tap
// sends it back down. The stones glide to their targets; whenever one arrives the heights are
// checked and saved. One component on the template's root does everything (no manager, no
// controllers, no reset).
//
// Template: the root carries this component and an EventTrigger (and a picture that takes pointer
// events); `buttonList` names the six stones, each with a BoxCollider2D on the layer
// "GimmickPopup"; `intervalPositionY` is the height of one step in world units.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/node.h"
#include "puzzles/gimmick_catalogue.h"

namespace engine {
struct PointerEventData;
}

namespace kuroha {

class SlidingBlocks : public engine::Component {
public:
    static constexpr std::int32_t MAX_HEIGHT = 5;

    float spaceTime = 1.0f;
    float spaceLimitTime = 0.7f;
    bool clear = false;
    float speed = 4.5f;              // world units per second
    float intervalPositionY = 0.0f;  // one step, world units (template)
    std::vector<engine::Handle<engine::Node>> buttonList;  // the stones (template)
    std::vector<std::int32_t> answerList = GimmickCatalogue(5).answerNumbers;  // 2, 4, 1, 0, 5, 3
    std::vector<std::int32_t> inputList = std::vector<std::int32_t>(6, 0);
    std::vector<engine::Vec3> defaultPositionList;
    std::vector<engine::Vec3> moveToPositionList;
    std::vector<bool> moveAnimationList;
    bool moveAnimation = false;

    // The tap: a world point under the pointer, the stone whose collider is there.
    void OnPointerDown(engine::PointerEventData& data);
    // The tap on the stone of that name (the hit test's result); ignored when it is moving.
    void TapBlockNamed(const std::string& name);
    // Compares the heights with the answer and saves them.
    bool CheckAvailable();
    void LoadStatusFromSaveData();
    void GameClear();
    bool GetClearStatus() const { return clear; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

protected:
    SlidingBlocks() = default;
    SlidingBlocks(const SlidingBlocks&) = default;

private:
    void MoveBlocks(float step);
    void RunSolveDelay();
};

}  // namespace kuroha
