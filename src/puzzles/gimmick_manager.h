#pragma once
// The shared part of every puzzle (one manager on the template's root, one controller per button):
// the buttons in child order, the position of a button, the check after every operation with the
// save of the half-done input, the solve sound and the one-second delay before the report, reset,
// and restoring from the preferences store. Each input kind (digit_dials.h, symbol_dials.h,
// picture_dials.h, switches.h, colour_tiles.h, gimmick001.h) adds its one operation.
//
// Template: the root carries the manager (field `resetButton`: the Button, deeper in the tree,
// bound to OnButtonReset); its direct children are the buttons in answer order, each with a
// controller (fields `buttonText` or `buttonImage`, and `onClick` naming the operation the
// button's click is bound to). A last child without a picture of its own may hold the panel's
// writing and the reset button: it is never one of the compared positions.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"
#include "puzzles/gimmick_catalogue.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace kuroha {

class GimmickController;

class GimmickManager : public engine::Component {
public:
    explicit GimmickManager(const GimmickEntry& entry) : m_entry(&entry) {}

    float spaceTime = 1.0f;        // countdown of the solve delay; 1 (above the limit) = not counting
    float spaceLimitTime = 0.7f;
    bool clear = false;            // solved: every further input and reset is ignored
    std::vector<engine::Handle<engine::Node>> buttonList;  // the root's children in child order
    engine::Handle<engine::Button> resetButton;            // set in the template

    const GimmickEntry& Entry() const { return *m_entry; }
    int Number() const { return m_entry->number; }
    std::string SaveKey() const { return GimmickSaveKey(m_entry->number); }

    // Whether the input equals the answer; saves the input whatever the answer.
    virtual bool CheckAvailable() = 0;
    // Builds buttonList from the root's children.
    virtual void InitializeInputList();
    virtual void LoadStatusFromSaveData() = 0;
    virtual void OnButtonReset() = 0;
    // The position of a button in buttonList; 0 for anything else.
    std::int32_t GetButtonIndex(const engine::Node* button) const;
    // Marks the puzzle solved and starts the delay, without input, save or sound.
    void GameClear();
    bool GetClearStatus() const { return clear; }

    // The controller's click, with the operation number it is bound to (0 = OnButtonClick).
    virtual void OperateButton(GimmickController& controller, int operation) = 0;
    // A controller woke on one of this puzzle's buttons.
    virtual void OnControllerAwake(GimmickController&) {}
    // Whether the operation number fits this puzzle (template check).
    virtual bool AcceptsOperation(int operation) const { return operation == 0; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

protected:
    GimmickManager(const GimmickManager&) = default;
    // Most puzzles restore at creation; the switches just before their first frame.
    virtual bool RestoresAtCreation() const { return true; }
    // After an operation: checks (and saves); on a match deletes the key and starts the delay.
    void CheckAfterOperation();
    // Solved: the key deleted (when asked), the delay started, the sound played.
    void MarkSolved(bool deleteKey);
    void DeleteSavedInput() const;
    void SaveInts(const std::vector<std::int32_t>& values) const;
    // Saves the integer input and answers whether it equals the answer in every compared position
    // (the check of the dial and tile kinds).
    bool SaveIntsAndMatchAnswer(const std::vector<std::int32_t>& input) const;
    void SaveBools(const std::vector<bool>& values) const;
    // The stored integers when there are exactly `count` of them, each from 0 to mostAt(its
    // position); else empty (logged: only this puzzle writes the key, with its answer's length and
    // its own values, so anything else was forged or damaged, and a raw value must not show).
    std::vector<std::int32_t> LoadInts(std::size_t count, const std::function<std::int32_t(std::size_t)>& mostAt) const;
    std::vector<bool> LoadBools(std::size_t count) const;
    // Called when the solved puzzle is reported.
    virtual void OnReported() {}

private:
    const GimmickEntry* m_entry;
};

// One per button. Finds its manager on its parent when it wakes and binds its button's click.
class GimmickController : public engine::Component {
public:
    engine::Handle<engine::Text> buttonText;    // digit and symbol dials
    engine::Handle<engine::Image> buttonImage;  // every other kind
    int onClick = 0;                            // 0: OnButtonClick; K: OnButtonClickK (picture dials)

    GimmickManager* Manager() const { return m_manager.Get(); }
    void OnButtonClick() { Click(0); }
    void OnButtonClickNumbered(int k) { Click(k); }
    void Click(int operation);

    void Awake() override;
    void VisitReferences(engine::ReferenceVisitor& visitor) override;

protected:
    GimmickController() = default;
    GimmickController(const GimmickController&) = default;

private:
    engine::Handle<GimmickManager> m_manager;
};

}  // namespace kuroha
