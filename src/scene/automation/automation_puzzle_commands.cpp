// The puzzle commands of the automation script language:
//   open-gimmick GIMMICK_ID [refused]
//       opens the puzzle the way a touch on its spot does: the first spot shown (room, close-up or
//       open close-up view) whose event list holds a LOOK_GIMMICK for it is remembered as the
//       opener, the puzzle's view is loaded into the third popup dialog and the dialog opens. A
//       solved puzzle is skipped as the touch dispatcher skips it: the command fails, unless the
//       word "refused" is given, in which case it checks exactly that (the puzzle stays shut).
//       When no spot shown opens the puzzle, a stand-in opener of the driver's own takes its place
//       (said in the log), so a puzzle can be played before its close-up exists.
//   give-item ITEM_ID   adds one piece of the item to the inventory (AddKeyItem), to set up a
//       puzzle that takes an item away when solved
//   expect-item ITEM_ID COUNT   the inventory holds that many pieces of the item (0: none)
//   expect-gimmick-input GIMMICK_ID none|VALUES
//       the half-done input kept under the puzzle's save key: "none" for no key, else the entries
//       joined by commas ("3,1,0,0,0"; switches "false,true,...").
#include <optional>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/prefs_arrays.h"
#include "automation/automation.h"
#include "puzzles/gimmick_catalogue.h"
#include "scene/automation/automation_game_commands.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/touch_event.h"

namespace kuroha {
namespace {

using engine::AutomationContext;
using engine::ScriptCommand;
using Failure = std::optional<std::string>;

constexpr const char* kStandInName = "PuzzleDriverOpener";

struct Opener {
    TouchEvent* touchEvent = nullptr;
    int32_t index = 0;
};

// The first spot shown whose event list opens the puzzle, in hierarchy order.
std::optional<Opener> FindOpener(engine::Node& node, const std::string& gimmickId) {
    if (!node.IsActiveInHierarchy() || node.Name() == kStandInName) return std::nullopt;
    if (TouchEvent* touchEvent = node.GetComponent<TouchEvent>()) {
        for (std::size_t i = 0; i < touchEvent->eventItemList.size(); ++i) {
            const EventItem& item = touchEvent->eventItemList[i];
            if (item.eventType == EventType::LOOK_GIMMICK && item.eventId == gimmickId) {
                return Opener{touchEvent, static_cast<int32_t>(i)};
            }
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (auto found = FindOpener(*node.Child(i), gimmickId)) return found;
    }
    return std::nullopt;
}

Opener StandInOpener(engine::Engine& engine, const std::string& gimmickId) {
    engine::Node* node = engine.SceneRoot().FindChild(kStandInName);
    if (!node) node = engine.CreateNode(kStandInName);
    TouchEvent* touchEvent = node->GetComponent<TouchEvent>();
    if (!touchEvent) touchEvent = node->AddComponent<TouchEvent>();
    EventItem item;
    item.eventType = EventType::LOOK_GIMMICK;
    item.eventId = gimmickId;
    touchEvent->eventItemList = {item};
    engine::Log::Info("Automation: [" + gimmickId + "] no spot shown opens it; the driver's stand-in opener does");
    return {touchEvent, 0};
}

bool IsGimmickId(const std::string& id) {
    for (int n = 1; n <= kGimmickCount; ++n) {
        if (GimmickId(n) == id) return true;
    }
    return false;
}

Failure OpenGimmick(AutomationContext& context, const ScriptCommand& command) {
    const std::string& gimmickId = command.args[0];
    const bool expectRefused = command.args.size() > 1;
    if (expectRefused && command.args[1] != "refused") return "expected the word refused, saw \"" + command.args[1] + "\"";
    if (!IsGimmickId(gimmickId)) return "expected gimmick001 to gimmick016, saw \"" + gimmickId + "\"";
    GameManager* game = GameManager::FindInstance();
    if (!game || !GameProbe(*game).HasProgress()) return std::string("expected the game scene with its progress loaded, saw none");
    const bool solved = GameProbe(*game).Progress().gameBoolDatas.TryGet(gimmickId).value_or(false);
    if (solved) {
        if (expectRefused) return std::nullopt;
        return "expected " + gimmickId + " to open, saw it refused (it is solved)";
    }
    if (expectRefused) return "expected " + gimmickId + " to be refused, saw it unsolved";
    engine::Engine& engine = context.GetEngine();
    std::optional<Opener> opener = FindOpener(engine.SceneRoot(), gimmickId);
    if (!opener) opener = StandInOpener(engine, gimmickId);
    game->RememberPuzzleOpener(opener->touchEvent, opener->index);
    game->LinkPopupToSpot(opener->touchEvent->Owner().Parent());
    game->ChangeItemInPopupDialog3(gimmickId);
    game->PrepareOpenItemInPopupDialog3(gimmickId);
    context.RunFrames(1);
    return std::nullopt;
}

std::string Joined(const std::vector<std::int32_t>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

std::string Joined(const std::vector<bool>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += std::string(i ? "," : "") + (values[i] ? "true" : "false");
    return out;
}

Failure ExpectGimmickInput(AutomationContext&, const ScriptCommand& command) {
    const std::string& gimmickId = command.args[0];
    if (!IsGimmickId(gimmickId)) return "expected gimmick001 to gimmick016, saw \"" + gimmickId + "\"";
    const int number = std::stoi(gimmickId.substr(7));
    const std::string key = GimmickSaveKey(number);
    const engine::Prefs& prefs = engine::GetPrefs();
    std::string saw = "none";
    if (prefs.HasKey(key)) {
        const GimmickKind kind = GimmickCatalogue(number).kind;
        saw = kind == GimmickKind::Switches ? Joined(engine::PrefsArrays::GetBoolArray(prefs, key))
                                            : Joined(engine::PrefsArrays::GetIntArray(prefs, key));
    }
    if (saw == command.args[1]) return std::nullopt;
    return "expected " + key + " " + command.args[1] + ", saw " + saw;
}

}  // namespace

void RegisterPuzzleAutomationCommands(engine::AutomationCommands& commands) {
    commands.Add("open-gimmick", {"open-gimmick GIMMICK_ID [refused]", 1, 2, OpenGimmick});
    commands.Add("expect-gimmick-input", {"expect-gimmick-input GIMMICK_ID none|VALUES", 2, 2, ExpectGimmickInput});
}

}  // namespace kuroha
