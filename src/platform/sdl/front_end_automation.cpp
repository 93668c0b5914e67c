/*
 * Adds the two visibility checks to the script command table and carries out a script's actions
 * and queries on the running front end and engine. Checks return an empty optional when they pass
 * and an "expected ..., saw ..." text when they fail. Input methods only put events in the front
 * end's queue, so their effect shows after a later RunFrames call, while queries read the current
 * state at once. The context keeps no state of its own beyond its three references.
 */
#include "platform/sdl/front_end_automation.h"

#include "automation/automation_driver.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/screen_fit.h"
#include "platform/sdl/visibility_check.h"

namespace engine {

namespace {

using Failure = std::optional<std::string>;

// Writes node in both outcomes: it is null whenever a failure comes back, so callers must return
// the failure before using it.
Failure FindNode(AutomationContext& context, const std::string& path, Node*& node) {
    node = context.GetEngine().Find(path);
    if (!node) return "expected a node at " + path + ", saw none";
    return std::nullopt;
}

// Reads args[0] without checking that it exists, so the command must arrive with its PATH.
Failure ExpectVisible(AutomationContext& context, const ScriptCommand& command) {
    Node* node = nullptr;
    if (Failure f = FindNode(context, command.args[0], node)) return f;
    TextMeasure* measure = context.Texts();
    if (!measure) return std::string("expected a font to lay texts out with, saw none");
    // Frames may not have run since the last change, so the camera and canvases are fitted again
    // before anything is measured.
    context.RefreshLayout();
    std::vector<std::string> reasons = CheckNodeVisible(context.GetEngine(), *measure, *node);
    if (reasons.empty()) return std::nullopt;
    std::string saw;
    // Two reasons "a" and "b" are joined as "a; b".
    for (const std::string& reason : reasons) saw += (saw.empty() ? "" : "; ") + reason;
    return "expected " + command.args[0] + " to be visible, saw it " + saw;
}

// Each text not fully visible goes to the log whole (the failure line is cut to a few hundred
// characters); the failure names the first of them.
Failure ExpectTextsVisible(AutomationContext& context, const ScriptCommand&) {
    TextMeasure* measure = context.Texts();
    if (!measure) return std::string("expected a font to lay texts out with, saw none");
    context.RefreshLayout();
    const std::vector<TextNotVisible> texts = CheckShownTexts(context.GetEngine(), *measure);
    if (texts.empty()) return std::nullopt;
    for (const TextNotVisible& text : texts) Log::Error("Visibility: " + DescribeTextsNotVisible({text}));
    return "expected every text shown to be fully visible, saw " + DescribeTextsNotVisible(texts);
}

}  // namespace

void RegisterFrontEndAutomationCommands(AutomationCommands& commands) {
    RegisterBuiltinAutomationCommands(commands);
    commands.Add("expect-visible", {"expect-visible PATH", 1, 1, ExpectVisible});
    commands.Add("expect-texts-visible", {"expect-texts-visible", 0, 0, ExpectTextsVisible});
}

// Once the app has been asked to quit no more frames run; the rest of the script still checks
// the state it left.
void FrontEndAutomationContext::RunFrames(int frames) {
    // Quit is tested before each frame: if the third of 10 frames asks to quit, that frame
    // finishes and the other seven are skipped.
    for (int i = 0; i < frames && !m_engine.QuitRequested(); ++i) m_frontEnd.RunFrame();
}

float FrontEndAutomationContext::FrameSeconds() const { return m_engine.Time().FrameSeconds(); }

// Script positions are in the game frame; the front end's queue takes drawable-area pixels.
void FrontEndAutomationContext::PressAt(Vec2 screenPixels) {
    m_frontEnd.PushPointer(PointerAction::Down, m_frontEnd.FrameToScreen(screenPixels));
}

// A move is dropped when handled unless a press is held, so a drag needs PressAt first.
void FrontEndAutomationContext::MoveTo(Vec2 screenPixels) {
    m_frontEnd.PushPointer(PointerAction::Move, m_frontEnd.FrameToScreen(screenPixels));
}

void FrontEndAutomationContext::ReleaseAt(Vec2 screenPixels) {
    m_frontEnd.PushPointer(PointerAction::Up, m_frontEnd.FrameToScreen(screenPixels));
}

void FrontEndAutomationContext::PressBackKey() { m_frontEnd.PushBackKey(); }

Vec2 FrontEndAutomationContext::ScreenSize() const {
    const Rect frame = m_frontEnd.GameFrame();
    return {frame.width, frame.height};
}

// The drawable area in game frame coordinates, including any bars beside the frame. With a bar 100
// pixels wide on the left, the origin's x is -100. The size is passed on unscaled, which holds
// only while both spaces use pixels of equal size.
Rect FrontEndAutomationContext::DrawableArea() const {
    const Vec2 origin = m_frontEnd.ScreenToFrame({0, 0});
    const Vec2 size = m_frontEnd.ScreenSize();
    return {origin.x, origin.y, size.x, size.y};
}

void FrontEndAutomationContext::RefreshLayout() { m_frontEnd.RefreshLayout(); }

// The engine:: prefix is needed because this method's own name hides the free function. Results
// are frame positions, ready for PressAt.
Vec2 FrontEndAutomationContext::DesignToScreen(Vec2 designPixels) const { return engine::DesignToScreen(designPixels, ScreenSize()); }

bool FrontEndAutomationContext::SaveScreenshot(const std::string& path) { return m_frontEnd.SaveScreenshot(path); }

bool FrontEndAutomationContext::HasLogLine(std::string_view text) const { return m_log.Contains(text); }

std::string FrontEndAutomationContext::AlertText() const { return m_frontEnd.AlertText(); }

// Never null here, so the checks' missing font failure cannot arise with this context.
TextMeasure* FrontEndAutomationContext::Texts() { return &m_frontEnd.Texts(); }
std::string FrontEndAutomationContext::WindowTitle() const { return m_frontEnd.WindowTitle(); }

long FrontEndAutomationContext::FramesRun() const { return m_frontEnd.FramesRun(); }

bool FrontEndAutomationContext::QuitRequested() const { return m_engine.QuitRequested(); }

void FrontEndAutomationContext::PushKey(ScriptKey key) { m_frontEnd.PushKey(key); }

bool FrontEndAutomationContext::Resize(Vec2 pixels) { return m_frontEnd.Resize(pixels); }

// A pushed quit is still just an event: QuitRequested turns true once a later frame handles it.
void FrontEndAutomationContext::PushWindowInput(WindowInput input) { m_frontEnd.PushWindowInput(input); }

}  // namespace engine
