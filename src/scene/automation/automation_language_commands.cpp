#include "scene/automation/automation_language_commands.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/node.h"
#include "automation/automation.h"
#include "platform/ui_text.h"
#include "scene/fixed_lines.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/popup_text.h"

namespace kuroha {
namespace {

using engine::AutomationContext;
using engine::ScriptCommand;
using Failure = std::optional<std::string>;

// The title logo is the game's name drawn in its own letters, the same in every language.
constexpr std::string_view kTitleLogoNodes[] = {"TopView/Canvas/TitleText", "TopView/Canvas/TitleShadow"};
// What an item view holds is the item's picture; its writing is drawn on the item itself.
constexpr std::string_view kItemViewPath = "PopupCanvas/PopupDialog1/Container/Items/";

bool IsLeftOut(const std::string& path) {
    for (std::string_view logo : kTitleLogoNodes) {
        if (path == logo) return true;
    }
    return path.starts_with(kItemViewPath);
}

// The text without a Japanese-only lead line at its start.
std::string_view WithoutLeadLine(std::string_view text) {
    return text.substr(popup_text::LeadLineAtStart(text).size());
}

Failure FirstJapaneseText(engine::Node& root) {
    Failure found;
    root.ForEachInTree([&](engine::Node& node) {
        if (found || !node.IsActiveInHierarchy()) return;
        const engine::Text* text = node.GetComponent<engine::Text>();
        if (!text || !text->Enabled() || text->text.empty()) return;
        const std::string path = node.Path();
        if (IsLeftOut(path) || !HoldsJapaneseScript(WithoutLeadLine(text->text))) return;
        found = "expected no Japanese on screen, saw " + path + " showing \"" + text->text + "\"";
    });
    return found;
}

Failure ExpectNoJapanese(AutomationContext& context, const ScriptCommand&) {
    engine::Engine& engine = context.GetEngine();
    for (engine::Node* root : {&engine.SceneRoot(), &engine.PersistentRoot()}) {
        if (Failure f = FirstJapaneseText(*root)) return f;
    }
    GameManager* game = GameManager::FindInstance();
    if (!game || !GameProbe(*game).HasProgress()) return std::nullopt;  // no game scene: no log to read
    const std::vector<LogItem>& log = GameProbe(*game).Progress().logDatas;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (HoldsJapaneseScript(WithoutLeadLine(log[i].logText)))
            return "expected no Japanese in the message log, saw line " + std::to_string(i + 1) + " \"" +
                   log[i].logText + "\"";
    }
    return std::nullopt;
}

// Diagnostic lines are English whatever language the player reads. A replay that keeps no log (the
// completability proof's logic-only replays of the walks) has none to read.
Failure ExpectLogInEnglish(AutomationContext& context, const ScriptCommand&) {
    const std::vector<engine::LogLine>* lines = context.LogLines();
    if (!lines) return std::nullopt;
    for (const engine::LogLine& line : *lines) {
        if (HoldsJapaneseScript(line.text)) return "expected every log line in English, saw \"" + line.text + "\"";
    }
    return std::nullopt;
}

}  // namespace

void RegisterLanguageAutomationCommands(engine::AutomationCommands& commands) {
    commands.Add("expect-no-japanese", {"expect-no-japanese", 0, 0, ExpectNoJapanese});
    commands.Add("expect-log-in-english", {"expect-log-in-english", 0, 0, ExpectLogInEnglish});
}

}  // namespace kuroha
