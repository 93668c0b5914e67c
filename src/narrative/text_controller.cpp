/*
 * Types the lines of scenarios into a Text: Start begins the first, a tap in Update moves to the
 * next, and Update then writes as much of the current line as its elapsed time allows.
 */
#include "narrative/text_controller.h"

#include <cstddef>
#include <string>

#include "narrative/typing_text.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui_text.h"

namespace kuroha {

void TextController::Awake() {
    if (!uiText) uiText = Owner().GetComponent<engine::Text>();
}

void TextController::OnEnable() { m_taps.Begin(); }

void TextController::OnDisable() { m_taps.End(); }

void TextController::Start() { SetNextLine(); }

void TextController::SetNextLine() {
    // Past the end, the last line and its timing stay untouched, so it goes on typing and remains
    // on screen.
    if (currentLine < 0 || static_cast<std::size_t>(currentLine) >= scenarios.size()) return;
    currentText = scenarios[static_cast<std::size_t>(currentLine)];
    ++currentLine;
    timeUntilDisplay = static_cast<float>(Utf16Length(currentText)) * intervalForCharacterDisplay;
    lastUpdateCharacter = -1;
    timeElapsed = engine::Time::SinceStart();
}

void TextController::Update() {
    // TakeTap stands first so that the press is cleared even when no line is left.
    if (m_taps.TakeTap() && currentLine >= 0 && static_cast<std::size_t>(currentLine) < scenarios.size()) {
        SetNextLine();
    }
    const int shown = TypedUnitCount(Utf16Length(currentText), engine::Time::SinceStart() - timeElapsed, timeUntilDisplay);
    if (shown == lastUpdateCharacter) return;
    if (engine::Text* target = uiText.Get()) target->text = std::string(Utf16Prefix(currentText, shown));
    lastUpdateCharacter = shown;
}

}  // namespace kuroha
