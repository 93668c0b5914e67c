/*
 * Moves six stones between a resting place and raised steps, with parallel lists indexed by stone:
 * height, target, resting place and a moving flag. A tap, or a load, sets the height and target at
 * once; Update then glides the stone there. Arrival, not the tap, triggers the save and the
 * comparison. A match starts a countdown, run by the same Update, that ends by telling the host.
 * Awake must empty the lists before Start fills them.
 */
#include "puzzles/gimmick005.h"

#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"
#include "platform/ui_event_trigger.h"
#include "puzzles/gimmick_catalogue.h"
#include "puzzles/puzzle_host.h"

namespace kuroha {
namespace {

constexpr int kNumber = 5;
constexpr const char* kTapLayer = "GimmickPopup";
// The pointer is taken this far in front of the camera (an orthographic camera: x and y do not
// depend on it).
constexpr float kTouchDepth = 10.0f;

// Positions read back from the tree carry rounding from the world-to-local conversion, so a stone
// counts as arrived within a ten-thousandth of a unit (far below a pixel).
bool IsAt(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-8f;
}

// Never overshoots: a step that covers the remaining distance returns the target itself. At 60
// frames a second and speed 4.5 the step is 0.075, so a stone 0.3 away moves a quarter of the way.
engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
    const engine::Vec3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d * (maxStep / length);
}

}  // namespace

void SlidingBlocks::Awake() {
    engine::EventTrigger* trigger = Owner().GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = Owner().AddComponent<engine::EventTrigger>();
    // The listener holds a handle and tests it on each event, so it does nothing once the
    // component is gone.
    trigger->AddListener(engine::PointerEventType::PointerDown,
                         [self = engine::Handle<SlidingBlocks>(this)](engine::PointerEventData& data) {
                             if (SlidingBlocks* blocks = self.Get()) blocks->OnPointerDown(data);
                         });
    moveAnimation = false;
    defaultPositionList.clear();
    moveToPositionList.clear();
    moveAnimationList.clear();
}

// The resting places must be recorded before the load, which computes raised targets from the
// present positions and writes into these lists by index.
void SlidingBlocks::Start() {
    moveAnimationList.assign(inputList.size(), false);
    for (const engine::Handle<engine::Node>& block : buttonList) {
        // A missing stone still gets an entry, which keeps the positions in step with buttonList.
        const engine::Vec3 at = block ? block->Position() : engine::Vec3{};
        defaultPositionList.push_back(at);
        moveToPositionList.push_back(at);
    }
    LoadStatusFromSaveData();
}

// The stones rise to their saved heights when the puzzle opens.
void SlidingBlocks::LoadStatusFromSaveData() {
    std::vector<std::int32_t> saved = engine::PrefsArrays::GetIntArray(engine::GetPrefs(), GimmickSaveKey(kNumber));
    if (!saved.empty() && saved.size() != inputList.size()) {
        engine::Log::Error("Gimmick: [gimmick005] the saved heights hold " + std::to_string(saved.size()) +
                           " entries instead of " + std::to_string(inputList.size()) + "; starting afresh");
        saved.clear();
    }
    if (!saved.empty()) inputList = std::move(saved);
    for (std::size_t i = 0; i < inputList.size() && i < buttonList.size(); ++i) {
        if (inputList[i] < 0 || inputList[i] > MAX_HEIGHT) inputList[i] = 0;  // a damaged store
        if (inputList[i] == 0 || !buttonList[i]) continue;
        const engine::Vec3 at = buttonList[i]->Position();
        // With a step of 0.5, a saved height of 3 puts the target 1.5 above the resting place.
        // This counts from the present position, so it is right only while the stone is at rest at
        // the bottom.
        moveToPositionList[i] = {at.x, at.y + intervalPositionY * static_cast<float>(inputList[i]), at.z};
        moveAnimationList[i] = true;
        moveAnimation = true;
    }
}

void SlidingBlocks::OnPointerDown(engine::PointerEventData& data) {
    if (clear) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vec3 world = camera->ScreenToWorld(data.position, kTouchDepth);
    std::vector<engine::BoxCollider2D*> hits = engine::Physics2D::OverlapPoint(world.XY(), kTapLayer, 1);
    if (hits.empty()) return;
    TapBlockNamed(hits.front()->Owner().Name());
}

void SlidingBlocks::TapBlockNamed(const std::string& name) {
    if (clear) return;
    for (std::size_t i = 0; i < buttonList.size() && i < inputList.size() && i < moveAnimationList.size(); ++i) {
        engine::Node* block = buttonList[i].Get();
        // A moving stone ignores taps, so the position read below is a place of rest and not a
        // point halfway through a glide.
        if (!block || block->Name() != name || moveAnimationList[i]) continue;
        if (inputList[i] < MAX_HEIGHT) {
            const engine::Vec3 at = block->Position();
            moveToPositionList[i] = {at.x, at.y + intervalPositionY, at.z};
            // The height counts from the tap on, so a check caused by another stone's arrival
            // already sees it while this one is still gliding.
            ++inputList[i];
        } else {
            // Going back to the recorded place, instead of down five steps, also discards rounding
            // gathered on the way up.
            moveToPositionList[i] = defaultPositionList[i];
            inputList[i] = 0;
        }
        moveAnimationList[i] = true;
        moveAnimation = true;
        return;
    }
}

bool SlidingBlocks::CheckAvailable() {
    bool equal = true;
    for (std::size_t i = 0; i < inputList.size() && i < answerList.size(); ++i) {
        if (inputList[i] != answerList[i]) {
            equal = false;
            break;
        }
    }
    // Saved whether right or wrong, so that unfinished heights come back at the next load. On a
    // match, MoveBlocks deletes the key again.
    engine::Prefs& prefs = engine::GetPrefs();
    engine::PrefsArrays::SetIntArray(prefs, GimmickSaveKey(kNumber), inputList);
    prefs.Save();
    return equal;
}

void SlidingBlocks::GameClear() {
    clear = true;
    // The countdown runs only from spaceLimitTime downwards; at its initial 1.0 it would stand
    // still.
    spaceTime = spaceLimitTime;
}

void SlidingBlocks::MoveBlocks(float step) {
    bool counted = false;
    for (std::size_t i = 0; i < buttonList.size() && i < moveAnimationList.size(); ++i) {
        engine::Node* block = buttonList[i].Get();
        if (!block || !moveAnimationList[i]) continue;
        counted = true;
        const engine::Vec3 at = block->Position();
        // Arrival is tested before moving, so the pass that reaches the target only moves the
        // stone, and the next one runs the check.
        if (!IsAt(at, moveToPositionList[i])) {
            block->SetPosition(MoveTowards(at, moveToPositionList[i], step));
            continue;
        }
        moveAnimationList[i] = false;
        // Stones still gliding after the solve finish their way without a check. Another check
        // would match again, save the deleted key anew and restart the countdown.
        if (clear) continue;
        if (CheckAvailable()) {
            engine::Prefs& prefs = engine::GetPrefs();
            prefs.DeleteKey(GimmickSaveKey(kNumber));
            prefs.Save();
            GameClear();
            if (PuzzleHost* host = GetPuzzleHost()) host->PlaySoundEffect(kSolveSound);
        }
    }
    // A stone that arrives in this pass still counts, so the flag falls one pass later, when
    // nothing was left to move.
    if (!counted) moveAnimation = false;
}

void SlidingBlocks::RunSolveDelay() {
    if (!clear) return;
    if (spaceTime <= spaceLimitTime) spaceTime -= spaceLimitTime * engine::Time::DeltaTime();
    if (spaceTime > 0.0f) return;
    // Any value above spaceLimitTime parks the countdown, so the host is told once although clear
    // stays true.
    spaceTime = 1.0f;
    if (PuzzleHost* host = GetPuzzleHost()) host->UnlockItem();
}

void SlidingBlocks::Update() {
    if (moveAnimation) MoveBlocks(speed * engine::Time::DeltaTime());
    RunSolveDelay();
}

void SlidingBlocks::VisitReferences(engine::ReferenceVisitor& visitor) {
    for (engine::Handle<engine::Node>& block : buttonList) visitor.Visit(block);
}

}  // namespace kuroha
