// The commands that turn a touch walkthrough into one played by keys alone. Each plays its input
// by keyboard play (Tab or Shift+Tab, whichever is shorter, until the focus ring is on the target,
// then Enter) and writes every line it played to the log as "key-plan LINE: COMMAND", LINE being
// its own line in the script. make_key_walk_scripts.py runs a walkthrough with its touches
// replaced by these and writes the lines back in their place: a script of key commands only.
//
//   plan-tap PATH              the target at PATH, as tap PATH
//   plan-select-item ITEM_ID   the item's slot, paging the list with its arrow buttons first
//   plan-close-popups          the footer's close button until the popups are closed, as close-popups
#include <string>

#include "platform/focus_ring.h"
#include "platform/log.h"
#include "platform/node.h"
#include "automation/automation.h"
#include "scene/automation/automation_game_commands.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/keyboard_play.h"

namespace kuroha {
namespace {

using engine::AutomationContext;
using engine::ScriptCommand;
using Failure = std::optional<std::string>;

constexpr int kFramesBetweenCloseTouches = 3;
constexpr int kMaxCloseTouches = 30;

void Play(AutomationContext& context, const ScriptCommand& command, const std::string& line) {
    engine::Log::Info("key-plan " + std::to_string(command.line) + ": " + line);
    if (line.rfind("frames ", 0) == 0) {
        context.RunFrames(std::stoi(line.substr(7)));
        return;
    }
    const std::string name = line.substr(4);  // "key NAME"
    const engine::ScriptKey key = engine::ScriptKeyFromName(name).value_or(engine::ScriptKey::Enter);
    context.PushKey(key);
    context.RunFrames(key == engine::ScriptKey::Enter ? 3 : 1);
}

int IndexOf(const std::vector<FocusTarget>& targets, const engine::Node* node) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].node == node) return static_cast<int>(i);
    }
    return -1;
}

// Moves the focus onto node and touches it.
Failure TabToAndTouch(AutomationContext& context, const ScriptCommand& command, engine::Node& node, const std::string& what) {
    context.RefreshLayout();
    const std::vector<FocusTarget> targets = FocusTargets();
    const int count = static_cast<int>(targets.size());
    const int want = IndexOf(targets, &node);
    if (want < 0) return "expected " + what + " among the " + std::to_string(count) + " targets of keyboard play, saw it left out";
    const int current = IndexOf(targets, engine::FocusRing::Target());
    const int forward = current < 0 ? want + 1 : (want - current + count) % count;
    const int backward = current < 0 ? count - want : (current - want + count) % count;
    const bool useTab = forward <= backward;
    for (int i = 0; i < (useTab ? forward : backward); ++i) Play(context, command, useTab ? "key tab" : "key shift-tab");
    if (engine::FocusRing::Target() != &node) {
        const engine::Node* saw = engine::FocusRing::Target();
        return "expected the focus ring on " + what + ", saw it on " + (saw ? saw->Name() : std::string("nothing"));
    }
    Play(context, command, "key enter");
    return std::nullopt;
}

Failure FindGameNow(GameManager*& game) {
    game = GameManager::FindInstance();
    if (!game || !GameProbe(*game).HasProgress()) return std::string("expected the game scene with its progress loaded, saw none");
    return std::nullopt;
}

Failure PlanTap(AutomationContext& context, const ScriptCommand& command) {
    engine::Node* node = context.GetEngine().Find(command.args[0]);
    if (!node) return "expected a node at " + command.args[0] + ", saw none";
    return TabToAndTouch(context, command, *node, command.args[0]);
}

Failure PlanSelectItem(AutomationContext& context, const ScriptCommand& command) {
    GameManager* game = nullptr;
    if (Failure f = FindGameNow(game)) return f;
    const int32_t index = game->HeldItemIndex(command.args[0]);
    if (index < 0) return "expected " + command.args[0] + " in the item list, saw it not held";
    for (int attempt = 0; attempt < GameManager::kItemSlotCount; ++attempt) {
        const int32_t first = game->FirstVisibleItemSlot();
        if (index >= first && index < first + GameManager::kVisibleItemSlots) break;
        const bool right = index >= first + GameManager::kVisibleItemSlots;
        engine::Node* arrow = (right ? GameProbe(*game).Nodes().arrowRight : GameProbe(*game).Nodes().arrowLeft).Get();
        engine::Node* button = arrow ? arrow->FindChild(GameManager::kItemListPageButton) : nullptr;
        if (!button) return std::string("expected the item list's page button, saw none");
        if (Failure f = TabToAndTouch(context, command, *button, right ? "the right page button" : "the left page button")) return f;
    }
    engine::Node* content = GameProbe(*game).Nodes().content.Get();
    engine::Node* slot = content ? content->Child(static_cast<std::size_t>(index)) : nullptr;
    if (!slot) return "expected slot " + std::to_string(index) + " of the item list, saw none";
    return TabToAndTouch(context, command, *slot, "the slot of " + command.args[0]);
}

Failure PlanClosePopups(AutomationContext& context, const ScriptCommand& command) {
    GameManager* game = nullptr;
    if (Failure f = FindGameNow(game)) return f;
    for (int touches = 0; touches <= kMaxCloseTouches; ++touches) {
        const engine::Node* area = GameProbe(*game).Nodes().MessageArea.Get();
        if (GameProbe(*game).PopupStack().empty() && (!area || !area->IsActiveSelf())) {
            int frames = 0;
            for (; frames < 60 && GameProbe(*game).IsTouchRestricted(); ++frames) context.RunFrames(1);
            if (frames > 0) engine::Log::Info("key-plan " + std::to_string(command.line) + ": frames " + std::to_string(frames));
            if (!GameProbe(*game).IsTouchRestricted()) return std::nullopt;
            return std::string("expected touches unlocked after the popups closed, saw them locked");
        }
        if (touches == kMaxCloseTouches) break;
        engine::Node* button = GameProbe(*game).Nodes().CloseButton.Get();
        if (!button) return std::string("expected the footer's close button, saw none");
        if (Failure f = TabToAndTouch(context, command, *button, "the footer's close button")) return f;
        Play(context, command, "frames " + std::to_string(kFramesBetweenCloseTouches));
        if (Failure f = FindGameNow(game)) return f;
    }
    return "expected the popup area closed after " + std::to_string(kMaxCloseTouches) + " touches, saw it open";
}

}  // namespace

void RegisterKeyboardAutomationCommands(engine::AutomationCommands& commands) {
    commands.Add("plan-tap", {"plan-tap PATH", 1, 1, PlanTap});
    commands.Add("plan-select-item", {"plan-select-item ITEM_ID", 1, 1, PlanSelectItem});
    commands.Add("plan-close-popups", {"plan-close-popups", 0, 0, PlanClosePopups});
}

}  // namespace kuroha
