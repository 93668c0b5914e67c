#include "game_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/audio_components.h"
#include "boot/boot_components.h"
#include "boot/boot_folders.h"
#include "data/saver.h"
#include "effects/effect_components.h"
#include "effects/fade_controller.h"
#include "live_game.h"
#include "platform/camera.h"  // before ui_canvas.h, whose inline code needs the whole Camera
#include "platform/component_registry.h"
#include "platform/device.h"
#include "platform/event_system.h"
#include "platform/gesture_input.h"
#include "platform/input_state.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "automation/automation_driver.h"
#include "platform/sdl/screen_fit.h"
#include "platform/ui_canvas.h"
#include "puzzles/gimmick001.h"
#include "puzzles/gimmick005.h"
#include "puzzles/gimmick_manager.h"
#include "scene/automation/automation_game_commands.h"
#include "scene/game_manager.h"
#include "scene/scene_components.h"

namespace solver {
namespace {

// TakeSnapshot and Restore both find the save file by this name, so it must be the one the game
// saves under.
constexpr const char* kSaveName = "SKUROHA";

// A file that cannot be opened gives an empty string, not an error.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A puzzle keeps time in its own per-frame update, which no routine or tween shows: the solve
// delay (about a second from the last right press to the report that sets its flag and closes the
// view), the press-order panel's failure blink (presses during it are wiped when it ends) and the
// altar stones' glide (their heights are checked when one arrives).
bool IsPuzzleBusy(const kuroha::GameManager& game) {
    const engine::Node* dialog = Nodes(game).popupDialog3.Get();
    if (!dialog || !dialog->IsActiveInHierarchy()) return false;
    const engine::Node* views = dialog->Find("Container/Gimmicks");
    if (!views) return false;
    for (std::size_t i = 0; i < views->ChildCount(); ++i) {
        const engine::Node* view = views->Child(i);
        if (!view->IsActiveInHierarchy()) continue;
        const auto* manager = view->GetComponent<kuroha::GimmickManager>();
        if (manager && manager->clear && manager->spaceTime <= manager->spaceLimitTime) return true;
        const auto* order = view->GetComponent<kuroha::PressOrderManager>();
        if (order && order->blinkFlag) return true;
        const auto* stones = view->GetComponent<kuroha::SlidingBlocks>();
        if (stones && (stones->moveAnimation || (stones->clear && stones->spaceTime <= stones->spaceLimitTime))) return true;
    }
    return false;
}

}  // namespace

GameSession::GameSession(SessionConfig config) : m_config(std::move(config)) {
    // Nothing is drawn here and there is no font: what a script checks of the drawn screen (the
    // walkthroughs a --from-script start includes check it after every step) is skipped, as its
    // screenshots are. The program's own runs of those scripts check it.
    const auto notDrawn = [](engine::AutomationContext&, const engine::ScriptCommand&) -> std::optional<std::string> {
        return std::nullopt;
    };
    m_commands.Add("expect-visible", {"expect-visible PATH", 1, 1, notDrawn});
    m_commands.Add("expect-texts-visible", {"expect-texts-visible", 0, 0, notDrawn});
    engine::RegisterBuiltinAutomationCommands(m_commands);
    kuroha::RegisterGameAutomationCommands(m_commands);
}

// The engine goes first, while the members its input hook reaches are still alive. In the default
// order m_pointer, declared after m_engine, would be destroyed before it.
GameSession::~GameSession() { m_engine.reset(); }

bool GameSession::Boot() {
    // Deletes whatever the folder holds, so a save from an earlier run cannot leak into this one.
    // The path must therefore be one the solver may empty.
    std::filesystem::remove_all(m_config.dataFolder);
    std::filesystem::create_directories(m_config.dataFolder);
    engine::Device::SetLanguageName(m_config.language);
    // A store in memory: the solver snapshots and restores it whole; nothing of it needs a file.
    engine::InstallPrefs(engine::Prefs());
    kuroha::Saver::SetPersistentDataPath(m_config.dataFolder);
    kuroha::BootFolders::SetContentFolder(m_config.contentFolder);
    kuroha::BootFolders::SetDataFolder(m_config.dataFolder);
    engine::GetResources().SetRoot(m_config.resourcesFolder);
    engine::RegisterBuiltinComponents();
    kuroha::RegisterBootComponents();
    kuroha::RegisterAudioComponents();
    kuroha::RegisterEffectComponents();
    kuroha::RegisterSceneComponents();
    m_engine = std::make_unique<engine::Engine>();
    // The hook and the scene builder are set before the first LoadSceneNow, which needs the
    // builder to make a scene from its name.
    m_engine->SetInputHook([this] { InputPhase(); });
    m_engine->SetSceneBuilder([](std::string_view name, engine::Node& root) {
        return kuroha::BuildGameScene(engine::GetResources(), name, root);
    });
    if (!m_engine->LoadSceneNow("Home")) {
        engine::Log::Error("kuroha-solve: the home scene cannot be built from " + m_config.resourcesFolder);
        return false;
    }
    // 600 frames are ten seconds of game time. Running out is no failure in itself; a missing
    // GameManager after the waits below is what makes Boot fail.
    for (int i = 0; i < 600 && m_engine->SceneName() != "Game"; ++i) RunFrames(1);
    RunFrames(1);
    RunUntilIdle(600);
    if (!Game()) {
        engine::Log::Error("kuroha-solve: the game scene did not start on the content of " + m_config.contentFolder);
        return false;
    }
    return true;
}

kuroha::GameManager* GameSession::Game() const { return kuroha::GameManager::FindInstance(); }

// The session is itself the script's context, so the frames and presses a script asks for come
// back through the overrides below. Lines that do not parse run nothing and are not counted in
// m_movesRun; a script that fails while running is counted.
std::optional<std::string> GameSession::Run(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    auto script = engine::ParseAutomationScript(text, "move", m_commands);
    if (!script) return script.ErrorText();
    ++m_movesRun;
    return engine::RunAutomationScript(*script, *this, m_commands);
}

// Asks for the next forced move only after the last one has come to rest, since the answer depends
// on what the game then shows. The cap of 64 ends the loop even if something in front never goes
// away.
int GameSession::AdvanceForced(std::vector<ScriptStep>* ran) {
    int made = 0;
    for (; made < 64 && m_forcedAdvance; ++made) {
        const std::optional<std::vector<std::string>> lines = m_forcedAdvance();
        // Run answers a failure text, so a value here means the move failed; it is then neither
        // counted nor recorded in ran.
        if (!lines || Run(*lines)) break;
        const int frames = RunUntilIdle();
        if (ran) ran->push_back({*lines, frames});
    }
    return made;
}

// Given "tap A", kIdleMark, "tap B", this runs the first tap, waits for rest, runs the second and
// waits again. A failure does not stop the later parts; the first text is kept for the end.
std::optional<std::string> GameSession::RunParts(const std::vector<std::string>& lines, std::vector<ScriptStep>* ran) {
    std::optional<std::string> failure;
    std::vector<std::string> part;
    bool madeOne = false;
    auto flush = [&] {
        if (auto f = Run(part); f && !failure) failure = f;
        const int frames = RunUntilIdle();
        if (ran) ran->push_back({part, frames});
        part.clear();
        madeOne = true;
    };
    for (const std::string& line : lines) {
        if (line == kIdleMark) {
            flush();
        } else if (line == kForcedMark) {
            // The lines before the mark must have played and settled before the game can show what
            // they force. An empty part is passed over, so it adds no step.
            if (!part.empty()) flush();
            AdvanceForced(ran);
        } else {
            part.push_back(line);
        }
    }
    // A call that flushed nothing still gets one empty part and a wait. That covers an empty list
    // and also a move made of kForcedMark alone, where the empty part follows the advances.
    if (!part.empty() || !madeOne) flush();
    return failure;
}

bool GameSession::IsIdle() const {
    // The package manager's transfer pump and the item list's arrow blinkers run for ever.
    static const std::vector<std::string> kEndless = {"HttpPump", "Blink"};
    // The two animated close-ups (the flashing footage and the slideshow) start each round anew.
    static const std::vector<std::string> kEndlessTweens = {"spare020", "spare041"};
    if (m_engine->HasPendingWork(kEndless, kEndlessTweens) || !m_pointer.empty()) return false;
    const kuroha::GameManager* game = Game();
    if (!game) return true;
    if (const engine::Node* overlay = Nodes(*game).fadeDialog1.Get()) {
        const auto* fader = overlay->GetComponent<kuroha::FadeController>();
        if (fader && (fader->isFadeIn || fader->isFadeOut || fader->isFadeOutIn)) return false;
    }
    if (IsPuzzleBusy(*game)) return false;
    return !Probe(*game).IsMoveUnderWay() && !Probe(*game).IsTouchLockRunning() && Probe(*game).PendingTransition() == 0 &&
           !Probe(*game).IsCurtainStarted();
}

int GameSession::RunUntilIdle(int maxFrames) {
    int frames = 0;
    while (frames < maxFrames && !IsIdle()) {
        RunFrames(1);
        ++frames;
    }
    if (frames >= maxFrames && std::getenv("KUROHA_SOLVE_DEBUG")) {
        const kuroha::GameManager* game = Game();
        std::fprintf(stderr, "kuroha-solve: not at rest after %d frames (puzzle %d fade %d space %d popup %d push %d pointer %zu):\n%s", frames,
                     game && IsPuzzleBusy(*game), game && Probe(*game).IsMoveUnderWay(), game && Probe(*game).IsTouchLockRunning(),
                     game ? Probe(*game).PendingTransition() : 0, game && Probe(*game).IsCurtainStarted(), m_pointer.size(),
                     m_engine->DescribePendingWork().c_str());
    }
    return frames;
}

Snapshot GameSession::TakeSnapshot(bool saveFirst) const {
    // The game saves at its own save points only; what a quiescent state holds since the last one
    // (a message closed, a thought had) is written now, as the next save point would write it.
    if (kuroha::GameManager* game = Game(); saveFirst && game && Probe(*game).HasProgress()) {
        game->SaveRoomManagerItem();
        game->SaveProcess(false);
    }
    return Snapshot{ReadWhole(kuroha::Saver::GetFilePath(kSaveName)), engine::GetPrefs()};
}

bool GameSession::Restore(const Snapshot& snapshot) {
    ++m_restores;
    const std::string savePath = kuroha::Saver::GetFilePath(kSaveName);
    if (snapshot.saveText.empty()) {
        std::filesystem::remove(savePath);
    } else {
        std::ofstream out(savePath, std::ios::binary | std::ios::trunc);
        out << snapshot.saveText;
    }
    engine::InstallPrefs(snapshot.prefs);
    m_pointer.clear();
    m_pointerDown = false;
    engine::EventSystem::Shared().Cancel();
    engine::GestureInput::Shared().Cancel();
    if (!m_engine->LoadSceneNow("Game")) return false;
    RunFrames(1);
    RunUntilIdle(600);
    kuroha::GameManager* game = Game();
    if (!game || !IsShown(Nodes(*game).topView)) return false;
    if (snapshot.saveText.empty()) return true;  // a new game: the caller starts it
    if (Run({"tap TopView/Canvas/ContinueButton"})) return false;
    RunUntilIdle();
    return true;
}

void GameSession::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) m_engine->Step();
}

// The desktop front end's input phase without SDL: layout fitted, then the presses of this frame
// to the interface first and the gesture relay second, then the keys latched.
void GameSession::InputPhase() {
    // Fitted first, so that the presses below meet a layout for the current screen size.
    RefreshLayout();
    const double now = m_engine->Time().UnscaledSinceStart();
    engine::EventSystem& ui = engine::EventSystem::Shared();
    engine::GestureInput& gestures = engine::GestureInput::Shared();
    // The whole queue goes out in one frame: a press and a release queued with no frame between
    // them both arrive now, in that order.
    while (!m_pointer.empty()) {
        // Copied and removed before it is handed on, so a handler that queues another press cannot
        // disturb this one.
        const PendingPointer p = m_pointer.front();
        m_pointer.pop_front();
        switch (p.action) {
            case PointerAction::Down:
                m_pointerDown = true;
                ui.PointerDown(p.at);
                gestures.PointerDown(p.at, now);
                break;
            case PointerAction::Move:
                ui.PointerMove(p.at);
                gestures.PointerMove(p.at, now);
                break;
            case PointerAction::Up:
                // A release without a press before it is dropped, for example one that comes after
                // Restore has cleared the flag.
                if (!m_pointerDown) break;
                m_pointerDown = false;
                ui.PointerUp(p.at);
                gestures.PointerUp(p.at, now);
                break;
        }
    }
    engine::Input::NewFrame();
}

// These three only queue; nothing reaches the game until a frame is run.
void GameSession::PressAt(engine::Vec2 at) { m_pointer.push_back({PointerAction::Down, at}); }
void GameSession::MoveTo(engine::Vec2 at) { m_pointer.push_back({PointerAction::Move, at}); }
void GameSession::ReleaseAt(engine::Vec2 at) { m_pointer.push_back({PointerAction::Up, at}); }
// The back key skips the queue and is reported at once, to be taken up by Input::NewFrame at the
// end of the next input phase.
void GameSession::PressBackKey() { engine::Input::ReportBack(); }
engine::Vec2 GameSession::ScreenSize() const { return m_engine->ScreenSize(); }

void GameSession::RefreshLayout() {
    if (engine::Camera* camera = engine::Camera::Main()) {
        // Set before the canvases are updated, so that anything they take from the camera is this
        // frame's value.
        camera->orthographicSize = engine::StableAspectOrthographicSize(m_engine->ScreenSize());
    }
    engine::UpdateCanvases(*m_engine);
}

engine::Vec2 GameSession::DesignToScreen(engine::Vec2 designPixels) const {
    // The qualifier picks the engine's free function; the bare name would find this method, which
    // takes one argument.
    return engine::DesignToScreen(designPixels, m_engine->ScreenSize());
}

}  // namespace solver
