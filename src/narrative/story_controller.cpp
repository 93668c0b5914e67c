/*
 * Runs a story as a small state machine driven by Update: a countdown, then lines that type out
 * and wait for taps. InitAndStart resets it, RunCountdown starts the first line, HandleTap
 * completes a line, starts the next or turns the page, and RunTyping redraws the page as the typed
 * count changes. messageFlow tells a line still typing from one waiting for a tap, and currentLine
 * is already one past the line on screen.
 */
#include "narrative/story_controller.h"

#include <cstddef>

#include "narrative/typing_text.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

// Falls by 1.5 a second, so it lasts one second; RunCountdown also uses it as the highest value
// from which a countdown may run.
constexpr float kStartCountdown = 1.5f;
// The countdown subtracts 1.5 x frame time in float, and those sums land a few ulps above zero
// after exactly one second of frames; this slack keeps the wait at one second (60 frames at 60 Hz)
// instead of one frame more.
constexpr float kCountdownSlack = 1e-4f;

}  // namespace

void StoryController::Awake() {
    if (!uiText) uiText = Owner().GetComponent<engine::Text>();
}

void StoryController::OnEnable() { m_taps.Begin(); }

void StoryController::OnDisable() { m_taps.End(); }

void StoryController::InitAndStart(const std::string& receivedStoryId) {
    storyId = receivedStoryId;
    currentPage = 0;
    currentLine = 0;
    timeUntilDisplay = 0.0f;
    timeElapsed = 1.0;
    lastUpdateCharacter = -1;
    currentText.clear();
    messageFlow = true;
    readyFlag = true;
    startFlag = false;
    timeForStart = kStartCountdown;
    // Drops a press left from before the reset.
    m_taps.TakeTap();
    SetUiText({});
}

void StoryController::SetNextLine() {
    const ScenarioList* page = CurrentPage();
    const bool hasLine = page != nullptr && currentLine >= 0 && static_cast<std::size_t>(currentLine) < page->List.size();
    currentText = hasLine ? page->List[static_cast<std::size_t>(currentLine)] : std::string();
    ++currentLine;
    const float interval = englishLines ? intervalForCharacterDisplayEN : intervalForCharacterDisplay;
    // At the default intervals 20 units take 20 x 0.05 = 1 second, or 0.5 seconds as an English
    // line.
    timeUntilDisplay = static_cast<float>(Utf16Length(currentText)) * interval;
    lastUpdateCharacter = -1;
    timeElapsed = engine::Time::SinceStart();
}

void StoryController::ButtonClickForSkipStory() { RequestClose(); }

void StoryController::Update() {
    // Taken every frame, so a press during the waiting second is dropped rather than kept.
    const bool tapped = m_taps.TakeTap();
    RunCountdown();
    if (!startFlag) return;
    // A story without pages shows nothing, and only the skip control ends it.
    if (CurrentPage() == nullptr) return;
    if (tapped) {
        HandleTap();
        // RequestClose may have led to this component being disabled, or to InitAndStart clearing
        // startFlag; either way there is no line to type now.
        if (!startFlag || !IsActiveAndEnabled()) return;
    }
    RunTyping();
}

void StoryController::RunCountdown() {
    if (!readyFlag || timeForStart > kStartCountdown) return;
    timeForStart -= kStartCountdown * engine::Time::DeltaTime();
    if (timeForStart > kCountdownSlack) return;
    readyFlag = false;
    startFlag = true;
    SetNextLine();
}

void StoryController::HandleTap() {
    // Update has checked that the page exists, so it is used below without a null test.
    const ScenarioList* page = CurrentPage();
    if (messageFlow) {
        messageFlow = false;
        ShowPageText(Utf16Length(currentText));
        return;
    }
    if (static_cast<std::size_t>(currentLine) < page->List.size()) {
        messageFlow = true;
        SetNextLine();
    } else if (static_cast<std::size_t>(currentPage) + 1 < scenarioList.size()) {
        currentLine = 0;
        SetUiText({});
        messageFlow = true;
        // SetNextLine finds its line through currentPage and currentLine, so both must be set
        // before the call.
        ++currentPage;
        SetNextLine();
    } else {
        RequestClose();
    }
}

void StoryController::RunTyping() {
    if (!messageFlow) return;
    const int length = Utf16Length(currentText);
    const int shown = TypedUnitCount(length, engine::Time::SinceStart() - timeElapsed, timeUntilDisplay);
    if (shown != lastUpdateCharacter) {
        ShowPageText(shown);
        lastUpdateCharacter = shown;
    } else if (shown > 0 && shown == length) {
        // Reached a frame after the whole line was drawn, since the drawing frame takes the branch
        // above. An empty line has count 0 and stays in the typing state until a tap.
        messageFlow = false;
    }
}

void StoryController::ShowPageText(int units) {
    std::string text;
    if (const ScenarioList* page = CurrentPage()) {
        const std::size_t earlier = currentLine > 1 ? static_cast<std::size_t>(currentLine - 1) : 0;
        for (std::size_t i = 0; i < earlier && i < page->List.size(); ++i) {
            text += page->List[i];
            text += "\n\n";
        }
    }
    text += Utf16Prefix(currentText, units);
    SetUiText(text);
}

void StoryController::SetUiText(const std::string& text) {
    if (engine::Text* target = uiText.Get()) target->text = text;
}

void StoryController::RequestClose() {
    const std::string id = storyId;  // the handler may start another story
    if (closeStory) {
        closeStory(id);
        return;
    }
    if (StoryHost* host = findHost ? findHost() : nullptr) host->CloseStory(id);
}

const StoryController::ScenarioList* StoryController::CurrentPage() const {
    if (currentPage < 0 || static_cast<std::size_t>(currentPage) >= scenarioList.size()) return nullptr;
    return &scenarioList[static_cast<std::size_t>(currentPage)];
}

}  // namespace kuroha
