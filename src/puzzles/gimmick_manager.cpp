/*
 * Runs the course shared by the puzzles built on this manager: restore the half-done input, pass
 * clicks on, test and store the input, then report the solution after a delay. A controller sends
 * its click to the manager on its parent node, whose own override changes the input and can call
 * CheckAfterOperation. A match sets clear and puts spaceTime at the limit, and Update counts down
 * from there to the host's UnlockItem. Unsolved input lives in the preferences under one key per
 * puzzle, which a solve through CheckAfterOperation deletes.
 */
#include "puzzles/gimmick_manager.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "puzzles/puzzle_host.h"

namespace kuroha {

// Clearing first keeps a second call from doubling the entries. An entry's place is its child
// index, which lines the button up with its place in the input and the answer.
void GimmickManager::InitializeInputList() {
    buttonList.clear();
    const engine::Node& root = Owner();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) buttonList.emplace_back(root.Child(i));
}

std::int32_t GimmickManager::GetButtonIndex(const engine::Node* button) const {
    for (std::size_t i = 0; i < buttonList.size(); ++i) {
        // Without the null test, a null button would match an entry whose node is gone.
        if (button && buttonList[i].Get() == button) return static_cast<std::int32_t>(i);
    }
    return 0;
}

void GimmickManager::GameClear() {
    clear = true;
    spaceTime = spaceLimitTime;
}

// The list has to be filled before loading, because a restore may redraw its buttons.
void GimmickManager::Awake() {
    InitializeInputList();
    if (engine::Button* reset = resetButton.Get()) {
        reset->AddOnClick([self = engine::Handle<GimmickManager>(this)] {
            if (GimmickManager* manager = self.Get()) manager->OnButtonReset();
        });
    }
    if (RestoresAtCreation()) LoadStatusFromSaveData();
}

void GimmickManager::Start() {
    if (!RestoresAtCreation()) LoadStatusFromSaveData();
}

// The solve delay: 0.7 falling by 0.7 a second, so the report comes one second after solving.
void GimmickManager::Update() {
    if (!clear) return;
    if (spaceTime <= spaceLimitTime) spaceTime -= spaceLimitTime * engine::Time::DeltaTime();
    if (spaceTime > 0.0f) return;
    // Back at 1, above the 0.7 limit, the countdown stops. clear stays true, so this solve is
    // reported once and input stays locked.
    spaceTime = 1.0f;
    OnReported();
    if (PuzzleHost* host = GetPuzzleHost()) host->UnlockItem();
}

void GimmickManager::VisitReferences(engine::ReferenceVisitor& visitor) {
    for (engine::Handle<engine::Node>& button : buttonList) visitor.Visit(button);
    visitor.Visit(resetButton);
}

// CheckAvailable has just stored the matching input, so the key is deleted after it; otherwise a
// later load would bring the winning input back.
void GimmickManager::CheckAfterOperation() {
    if (CheckAvailable()) MarkSolved(true);
}

void GimmickManager::MarkSolved(bool deleteKey) {
    // An empty answer would match any input: a puzzle whose table row gave none stays unsolved.
    if (!Entry().hasAnswer) {
        // Leaving here keeps clear and the stored input as they were, so play can go on.
        engine::Log::Error("GimmickManager: [" + GimmickId(Number()) + "] the gimmicks table gives no answer; not solved");
        return;
    }
    if (deleteKey) DeleteSavedInput();
    spaceTime = spaceLimitTime;
    clear = true;
    if (PuzzleHost* host = GetPuzzleHost()) host->PlaySoundEffect(kSolveSound);
}

void GimmickManager::DeleteSavedInput() const {
    engine::Prefs& prefs = engine::GetPrefs();
    prefs.DeleteKey(SaveKey());
    prefs.Save();
}

void GimmickManager::SaveInts(const std::vector<std::int32_t>& values) const {
    engine::Prefs& prefs = engine::GetPrefs();
    engine::PrefsArrays::SetIntArray(prefs, SaveKey(), values);
    prefs.Save();
}

bool GimmickManager::SaveIntsAndMatchAnswer(const std::vector<std::int32_t>& input) const {
    const std::vector<std::int32_t>& answer = Entry().answerNumbers;
    bool equal = true;
    // Positions present in both lists are compared: five inputs against an answer of four test 0
    // to 3. The break ends just the comparison, so a wrong input is still saved below.
    for (std::size_t p = 0; p < input.size() && p < answer.size(); ++p) {
        if (input[p] != answer[p]) {
            equal = false;
            break;
        }
    }
    SaveInts(input);
    return equal;
}

void GimmickManager::SaveBools(const std::vector<bool>& values) const {
    engine::Prefs& prefs = engine::GetPrefs();
    engine::PrefsArrays::SetBoolArray(prefs, SaveKey(), values);
    prefs.Save();
}

std::vector<std::int32_t> GimmickManager::LoadInts(std::size_t count,
                                                   const std::function<std::int32_t(std::size_t)>& mostAt) const {
    std::vector<std::int32_t> values = engine::PrefsArrays::GetIntArray(engine::GetPrefs(), SaveKey());
    // Nothing stored is the normal first visit, so it is not logged.
    if (values.empty()) return values;
    const std::string head = "Gimmick: [" + GimmickId(Number()) + "] the saved input under " + SaveKey() + " holds ";
    if (values.size() != count) {
        engine::Log::Error(head + std::to_string(values.size()) + " entries instead of " + std::to_string(count) +
                           "; starting afresh");
        return {};
    }
    for (std::size_t p = 0; p < values.size(); ++p) {
        // The limit is inclusive: when mostAt gives 4, 0 and 4 pass, while 5 or -1 discards the
        // whole array, not just that entry.
        const std::int32_t most = mostAt(p);
        if (values[p] >= 0 && values[p] <= most) continue;
        engine::Log::Error(head + std::to_string(values[p]) + " at position " + std::to_string(p) + ", outside 0 to " +
                           std::to_string(most) + "; starting afresh");
        return {};
    }
    return values;
}

// A bool has no range to test, so the length alone decides whether stored values are kept.
std::vector<bool> GimmickManager::LoadBools(std::size_t count) const {
    std::vector<bool> values = engine::PrefsArrays::GetBoolArray(engine::GetPrefs(), SaveKey());
    if (values.empty() || values.size() == count) return values;
    engine::Log::Error("Gimmick: [" + GimmickId(Number()) + "] the saved input under " + SaveKey() + " holds " +
                       std::to_string(values.size()) + " entries instead of " + std::to_string(count) +
                       "; starting afresh");
    return {};
}

void GimmickController::Awake() {
    engine::Node* parent = Owner().Parent();
    m_manager = parent ? parent->GetComponent<GimmickManager>() : nullptr;
    if (!m_manager) {
        engine::Log::Error("Gimmick: [" + Owner().Name() + "] a puzzle button outside a puzzle; its clicks do nothing");
    }
    if (engine::Button* button = Owner().GetComponent<engine::Button>()) {
        // The operation is copied here, so changing onClick after waking does not alter what the
        // button does. The handle is resolved at each click, and a controller that is gone is
        // skipped.
        button->AddOnClick([self = engine::Handle<GimmickController>(this), operation = onClick] {
            if (GimmickController* controller = self.Get()) controller->Click(operation);
        });
    }
    // The manager is told last, when this controller can already reach it.
    if (GimmickManager* manager = m_manager.Get()) manager->OnControllerAwake(*this);
}

void GimmickController::Click(int operation) {
    if (GimmickManager* manager = m_manager.Get()) manager->OperateButton(*this, operation);
}

void GimmickController::VisitReferences(engine::ReferenceVisitor& visitor) {
    visitor.Visit(buttonText);
    visitor.Visit(buttonImage);
    visitor.Visit(m_manager);
}

}  // namespace kuroha
