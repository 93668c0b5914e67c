#pragma once
// The automation driver's view of the desktop front end: the context scripts run in, and the
// commands that measure what the front end's renderer draws (whether a node or every text shown
// is visible). The script language, its driver and its other commands are in src/automation.
#include <string>
#include <string_view>
#include <vector>

#include "automation/automation.h"
#include "platform/log.h"

namespace engine {

class FrontEnd;

// The built-in commands of automation_driver.h and the front end's visibility commands
// (expect-visible, expect-texts-visible): the table every script of the program runs against.
void RegisterFrontEndAutomationCommands(AutomationCommands& commands);

// The context of the desktop front end: real frames, real event queue, and the platform log as
// log collected it (made first thing at start so boot lines count). All three are borrowed and
// must outlive the context.
class FrontEndAutomationContext final : public AutomationContext {
public:
    FrontEndAutomationContext(FrontEnd& frontEnd, Engine& engine, const LogCapture& log)
        : m_frontEnd(frontEnd), m_engine(engine), m_log(log) {}

    Engine& GetEngine() override { return m_engine; }
    void RunFrames(int frames) override;
    float FrameSeconds() const override;
    void PressAt(Vec2 screenPixels) override;
    void MoveTo(Vec2 screenPixels) override;
    void ReleaseAt(Vec2 screenPixels) override;
    void PressBackKey() override;
    Vec2 ScreenSize() const override;
    Rect DrawableArea() const override;
    void RefreshLayout() override;
    Vec2 DesignToScreen(Vec2 designPixels) const override;
    bool SaveScreenshot(const std::string& path) override;
    bool HasLogLine(std::string_view text) const override;
    std::string AlertText() const override;
    TextMeasure* Texts() override;
    std::string WindowTitle() const override;
    const std::vector<LogLine>* LogLines() const override { return &m_log.Lines(); }
    long FramesRun() const override;
    bool QuitRequested() const override;
    void PushKey(ScriptKey key) override;
    bool Resize(Vec2 pixels) override;
    void PushWindowInput(WindowInput input) override;

private:
    FrontEnd& m_frontEnd;
    Engine& m_engine;
    const LogCapture& m_log;
};

}  // namespace engine
