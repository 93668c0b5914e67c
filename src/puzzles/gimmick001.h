#pragma once
// Puzzle 001, the release device's nine buttons: each lights once per attempt, and the ninth press
// compares the order with the answer. A wrong order blinks the whole panel dark red for half a
// second and starts over. Nothing is saved; reset clears the lights and the (unused) save key.
#include <optional>
#include <string>
#include <vector>

#include "puzzles/gimmick_manager.h"

namespace kuroha {

class PressOrderManager : public GimmickManager {
public:
    explicit PressOrderManager(const GimmickEntry& entry)
        : GimmickManager(entry),
          answerList(entry.answerSymbols),
          buttonOffFileName(entry.offSprite),
          buttonOnFileName(entry.onSprite) {}

    std::vector<std::string> answerList;
    // The names pressed in this attempt; made just before the first frame, dropped by the check.
    std::optional<std::vector<std::string>> inputList;
    bool blinkFlag = false;
    std::string buttonOffFileName;
    std::string buttonOnFileName;

    // Replaces the press list with a new empty one.
    void InitializeInputList() override;
    bool CheckAvailable() override;
    void LoadStatusFromSaveData() override {}
    void OnButtonReset() override;
    void OperateButton(GimmickController& controller, int operation) override;
    void Awake() override;
    void Start() override;
    // Shows the off picture on every child of the root (the end of a blink, reset).
    void ShowAllOff();

protected:
    PressOrderManager(const PressOrderManager&) = default;
    bool RestoresAtCreation() const override { return false; }
};

// A button of puzzle 001, which also runs the failure blink.
class PressOrderController : public GimmickController {
public:
    static constexpr float defaultAllTimeOut = 0.5f;
    static constexpr float defaultAllTimeElapsed = 0.0f;
    static constexpr float defaultTimeOut = 0.07f;
    static constexpr float defaultTimeElapsed = 0.0f;

    float allTimeOut = defaultAllTimeOut;
    float allTimeElapsed = defaultAllTimeElapsed;
    float timeOut = defaultTimeOut;
    float timeElapsed = defaultTimeElapsed;

    void InitializeBlinkTime();
    void Update() override;

protected:
    PressOrderController() = default;
    PressOrderController(const PressOrderController&) = default;
};

}  // namespace kuroha
