#pragma once
// The real game run in this process without a window and without drawing, on the shipped content,
// at the engine's fixed frame time. Moves are lines of the automation script language run through
// the same command table the program's --script uses, against an input path of our own that hands
// presses to the interface and the gesture relay exactly as the desktop front end does in its input
// phase. So a move the solver makes and the same line replayed by `kuroha --headless --script`
// reach the game the same way.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "automation/automation.h"
#include "script_writer.h"

namespace kuroha {
class GameManager;
}

namespace solver {

struct SessionConfig {
    std::string contentFolder;    // <build>/content
    std::string resourcesFolder;  // <build>/resources
    std::string dataFolder;       // a scratch folder of the solver's own (emptied at start)
    std::string language = "English";
};

// What a restore brings back: the save file as written and the preferences store.
struct Snapshot {
    std::string saveText;
    engine::Prefs prefs;
};

class GameSession final : public engine::AutomationContext {
public:
    explicit GameSession(SessionConfig config);
    ~GameSession() override;

    // Boots the home scene, waits for the game scene and its title view. False (logged) on failure.
    bool Boot();
    // Runs script lines (one move) through the command table; the failure text, or nothing.
    std::optional<std::string> Run(const std::vector<std::string>& lines);
    // A move made of parts (a touch and the advances it forces) marks the border between two parts
    // with this line, a comment to the script language: each part is followed by frames until idle.
    static constexpr const char* kIdleMark = "# idle";
    // Where a move's advances of what a message or a story forces go, this line stands for them: the
    // advances are made again on every replay, as many as the game then shows. A room's first-visit
    // monologue, say, shows on one way to a state and not on another (README, "States").
    static constexpr const char* kForcedMark = "# advance what is forced";
    // The lines of the one move a message or story in front leaves the player, or nothing (the
    // search sets it: the session does not know the moves).
    using ForcedAdvance = std::function<std::optional<std::vector<std::string>>()>;
    void SetForcedAdvance(ForcedAdvance next) { m_forcedAdvance = std::move(next); }
    // Makes the forced advances while there are any; each part made goes to ran when given.
    // Answers how many were made.
    int AdvanceForced(std::vector<ScriptStep>* ran = nullptr);
    // Runs the parts of a move, each followed by frames until idle, and the forced advances where
    // the move marks them; each part made (lines and frames to idle) goes to ran when given. The
    // first failure text, or nothing.
    std::optional<std::string> RunParts(const std::vector<std::string>& lines, std::vector<ScriptStep>* ran = nullptr);
    // Runs frames until the game is idle (see README: no pending routine, tween, fade, move or
    // curtain), at most maxFrames; answers the frames run.
    int RunUntilIdle(int maxFrames = 1800);
    bool IsIdle() const;

    // With saveFirst the game first writes what it holds (see the .cpp).
    Snapshot TakeSnapshot(bool saveFirst = true) const;
    // Writes the save and prefs back, rebuilds the game scene and continues from the title view,
    // as a player who quit and came back. False when the scene did not come back.
    bool Restore(const Snapshot& snapshot);

    kuroha::GameManager* Game() const;
    engine::Engine& GetEngine() override { return *m_engine; }
    const engine::AutomationCommands& Commands() const { return m_commands; }
    std::uint64_t MovesRun() const { return m_movesRun; }
    std::uint64_t Restores() const { return m_restores; }

    // engine::AutomationContext
    void RunFrames(int frames) override;
    float FrameSeconds() const override { return 1.0f / 60.0f; }
    void PressAt(engine::Vec2 screenPixels) override;
    void MoveTo(engine::Vec2 screenPixels) override;
    void ReleaseAt(engine::Vec2 screenPixels) override;
    void PressBackKey() override;
    engine::Vec2 ScreenSize() const override;
    void RefreshLayout() override;
    engine::Vec2 DesignToScreen(engine::Vec2 designPixels) const override;
    // Nothing is drawn here: a screenshot a script asks for (in a --from-script start) is skipped.
    bool SaveScreenshot(const std::string&) override { return true; }
    bool HasLogLine(std::string_view) const override { return false; }

private:
    enum class PointerAction { Down, Move, Up };
    struct PendingPointer {
        PointerAction action;
        engine::Vec2 at;
    };
    void InputPhase();

    SessionConfig m_config;
    std::unique_ptr<engine::Engine> m_engine;
    engine::AutomationCommands m_commands;
    std::deque<PendingPointer> m_pointer;
    bool m_pointerDown = false;
    ForcedAdvance m_forcedAdvance;
    std::uint64_t m_movesRun = 0;
    std::uint64_t m_restores = 0;
};

}  // namespace solver
