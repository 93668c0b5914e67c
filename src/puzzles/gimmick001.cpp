/*
 * Collects button names in press order and judges them once the list is as long as the answer. A
 * button's picture doubles as its pressed mark. The manager only raises blinkFlag after a wrong
 * order; the button controllers poll it in Update, do the blinking and lower it again.
 */
#include "puzzles/gimmick001.h"

#include "platform/engine.h"
#include "platform/ui_image.h"
#include "puzzles/puzzle_host.h"

namespace kuroha {
namespace {

constexpr engine::Color kBlinkColour{0.5f, 0.0f, 0.0f, 0.5f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void PressOrderManager::InitializeInputList() { inputList.emplace(); }

// The buttons are the root's children here too, but the position lookup is never needed: the
// press list holds names.
void PressOrderManager::Awake() {
    // The qualified call fills buttonList. The base Awake then calls the override, which only
    // makes a press list, and that one is dropped below so that Start begins with a new one.
    GimmickManager::InitializeInputList();
    GimmickManager::Awake();
    inputList.reset();
}

void PressOrderManager::Start() { InitializeInputList(); }

// Compares the nine names and drops the list, whatever the result.
bool PressOrderManager::CheckAvailable() {
    bool equal = inputList.has_value() && inputList->size() == answerList.size();
    for (std::size_t i = 0; equal && i < answerList.size(); ++i) equal = (*inputList)[i] == answerList[i];
    inputList.reset();
    return equal;
}

void PressOrderManager::ShowAllOff() {
    const engine::Node& root = Owner();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (engine::Image* image = root.Child(i)->GetComponent<engine::Image>()) {
            image->SetSprite(LoadPuzzleSprite(buttonOffFileName));
        }
    }
}

void PressOrderManager::OnButtonReset() {
    if (clear) return;
    ShowAllOff();
    InitializeInputList();
    DeleteSavedInput();
}

void PressOrderManager::OperateButton(GimmickController& controller, int) {
    if (clear) return;
    engine::Image* image = controller.buttonImage.Get();
    // A lit button was already pressed in this attempt, so it can't enter the list twice. The
    // lights stay on during a blink, which also keeps lit buttons from starting the next attempt
    // early.
    if (!image || image->SpriteName() == buttonOnFileName) return;
    if (!inputList) inputList.emplace();
    inputList->push_back(controller.Owner().Name());
    image->SetSprite(LoadPuzzleSprite(buttonOnFileName));
    if (inputList->size() < answerList.size()) return;
    if (CheckAvailable()) {
        MarkSolved(false);  // nothing was saved, so there is nothing to delete
        return;
    }
    blinkFlag = true;
    InitializeInputList();
}

void PressOrderController::InitializeBlinkTime() {
    allTimeOut = defaultAllTimeOut;
    allTimeElapsed = defaultAllTimeElapsed;
    timeOut = defaultTimeOut;
    timeElapsed = defaultTimeElapsed;
}

// Every button keeps its own timers but shares the manager's flag. The first to reach 0.5 seconds
// darkens the panel and lowers the flag; the others, and this one too, restore themselves at their
// next Update.
void PressOrderController::Update() {
    auto* manager = dynamic_cast<PressOrderManager*>(Manager());
    engine::Image* image = buttonImage.Get();
    if (!manager || !image) return;
    // The blink can end with the image tinted or hidden, so colour and visibility are put back
    // here. Resetting the timers gives the next blink its full length.
    if (!manager->blinkFlag) {
        image->color = kWhite;
        image->SetEnabled(true);
        InitializeBlinkTime();
        return;
    }
    if (!(image->color == kBlinkColour)) image->color = kBlinkColour;
    const float dt = engine::Time::DeltaTime();
    timeElapsed += dt;
    // At 60 frames a second, 0.07 is passed on the fifth frame, so the image toggles about every
    // 0.083 seconds.
    if (timeElapsed >= timeOut) {
        image->SetEnabled(!image->Enabled());
        timeElapsed = 0.0f;
    }
    allTimeElapsed += dt;
    if (allTimeElapsed >= allTimeOut) {
        allTimeElapsed = 0.0f;
        manager->ShowAllOff();
        manager->blinkFlag = false;
    }
}

}  // namespace kuroha
