/*
 * Makes the scene playable from navigation keys by moving a focus ring over the things a touch
 * could reach and tapping the middle of the focused one. Update rebuilds the target list, finds
 * the ring's node in it, applies the frame's keys in order and then shows or hides the ring. The
 * list joins shown buttons with the game's item slots and room spots, tested for what lies in
 * front of them and for whether a spot would react. Moving relies on reading order, so
 * FocusTargets sorts last. The focused node is kept by engine::FocusRing.
 */
#include "scene/keyboard_play.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/focus_ring.h"
#include "platform/node.h"
#include "platform/physics2d.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/popup_item.h"
#include "scene/room_manager.h"
#include "scene/touch_event.h"
#include "scene/touch_rules.h"
#include "scene/touch_targets.h"

namespace kuroha {
namespace {

constexpr float kTouchDepth = 10.0f;

bool FlagSet(const GameManager& game, const std::string& key) {
    return GameProbe(game).HasProgress() && GameProbe(game).Progress().gameBoolDatas.TryGet(key).value_or(false);
}

// A lock is open when its flag is set or while an action with that code is running.
bool LockPasses(const GameManager& game, const std::string& lock) {
    if (FlagSet(game, lock)) return true;
    return std::any_of(GameProbe(game).RunningActions().begin(), GameProbe(game).RunningActions().end(),
                       [&lock](const GameManager::ActionItem& action) { return action.actionCode == lock; });
}

// A spot is live while one of its events would run (see keyboard_play.h).
bool IsLiveSpot(const GameManager& game, engine::Node& collider) {
    const TouchEvent* events = collider.GetComponentInParent<TouchEvent>();
    // A collider without events is a control its view reads itself (a puzzle's button).
    if (!events) return true;
    const RoomManager* rooms = game.Rooms();
    const std::string roomId = rooms ? rooms->CurrentRoomItem.roomId : std::string();
    const engine::Node* spot = collider.Parent();
    for (const EventItem& event : events->eventItemList) {
        const EventLiveRequirements needs = LiveRequirementsOf(roomId, event);
        // One set flag from unset spends the event; one shut lock or one missing flag from set
        // holds it back. An empty list blocks nothing, and one event that passes is enough.
        const bool spent = std::any_of(needs.unset.begin(), needs.unset.end(), [&](const std::string& f) { return FlagSet(game, f); });
        const bool locked = !std::all_of(needs.locks.begin(), needs.locks.end(), [&](const std::string& f) { return LockPasses(game, f); });
        const bool waiting = !std::all_of(needs.set.begin(), needs.set.end(), [&](const std::string& f) { return FlagSet(game, f); });
        if (spent || locked || waiting) continue;
        if (event.eventType == EventType::GET_ITEM) {
            // The item's node is the collider's sibling "Object" under the spot; once it is hidden
            // or gone, this event no longer keeps the spot live.
            const engine::Node* object = spot ? spot->FindChild("Object") : nullptr;
            if (!object || !object->IsActiveInHierarchy()) continue;
        }
        return true;
    }
    return false;
}

bool IsMessage(const PopupItem& entry) {
    return entry.popupType == static_cast<int32_t>(PopupType::Message) || entry.popupType == static_cast<int32_t>(PopupType::Monologue);
}

bool IsShown(const engine::Handle<engine::Node>& node) {
    const engine::Node* n = node.Get();
    return n && n->IsActiveInHierarchy();
}

// A message in front takes the touch and keeps it from the spots when only the message line is up,
// or when the message shown next is again a message (the touch dispatch's rule).
bool MessageKeepsSpots(const GameManager& game) {
    const std::vector<PopupItem>& stack = GameProbe(game).PopupStack();
    if (stack.empty() || !IsMessage(stack.back())) return false;
    const GameManager::SceneRefs& refs = GameProbe(game).Nodes();
    const bool dialogOpen = IsShown(refs.popupDialog1) || IsShown(refs.popupDialog2) || IsShown(refs.popupDialog3);
    if (!dialogOpen) return true;
    if (stack.back().popupCustomTextList.size() > 1) return true;
    // The size test also keeps size() - 2 from wrapping round on a stack of one. With a dialog
    // open and a single text in front, an item entry beneath the message leaves the spots
    // reachable, while a second message does not.
    return stack.size() >= 2 && IsMessage(stack[stack.size() - 2]);
}

// The interface swallows a touch over one of its colliders before the room hears it.
bool UnderInterface(const engine::ScreenQuad& quad) {
    const engine::Camera* camera = engine::Camera::Main();
    // Without a camera the spot cannot be placed in the world, so it counts as covered and is left
    // out.
    if (!camera) return true;
    const engine::Vec3 world = camera->ScreenToWorld(quad.Centre(), kTouchDepth);
    return engine::Physics2D::IsAnyColliderAt({world.x, world.y}, "UI");
}

// The topmost interface element at the node's middle is the node or one of its own.
bool ReachedAtMiddle(const engine::Node& node, const engine::ScreenQuad& quad) {
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::Raycast(quad.Centre());
    if (hits.empty()) return false;
    // Climbs from the element hit through its ancestors, so a label inside a button counts as the
    // button, while a foreign element on top makes the button unreachable.
    for (const engine::Node* n = hits.front().node; n; n = n->Parent()) {
        if (n == &node) return true;
    }
    return false;
}

bool OnScreen(const engine::ScreenQuad& quad, engine::Vec2 screen) {
    const engine::Vec2 c = quad.Centre();
    return c.x >= 0 && c.y >= 0 && c.x <= screen.x && c.y <= screen.y;
}

// Takes a node once even if several collectors offer it, and drops hidden ones and those without a
// quad. No target therefore holds a null node.
void Add(engine::Node* node, std::vector<FocusTarget>& out) {
    if (!node || !node->IsActiveInHierarchy()) return;
    for (const FocusTarget& t : out) {
        if (t.node == node) return;
    }
    if (std::optional<engine::ScreenQuad> quad = engine::QuadOf(*node)) out.push_back({node, *quad});
}

void CollectGameTargets(GameManager& game, std::vector<FocusTarget>& out) {
    std::vector<engine::Node*> nodes;
    CollectItemSlotsInView(game, nodes);
    for (engine::Node* slot : nodes) {
        const engine::Node* icon = slot ? slot->FindChild("Image") : nullptr;
        std::optional<engine::ScreenQuad> quad = slot ? engine::QuadOf(*slot) : std::nullopt;
        if (icon && icon->IsActiveSelf() && quad && ReachedAtMiddle(*slot, *quad)) Add(slot, out);
    }
    if (MessageKeepsSpots(game)) return;
    nodes.clear();
    CollectLayerSpots(game, nodes);
    for (engine::Node* spot : nodes) {
        std::optional<engine::ScreenQuad> quad = spot ? engine::QuadOf(*spot) : std::nullopt;
        if (quad && !UnderInterface(*quad) && IsLiveSpot(game, *spot)) Add(spot, out);
    }
}

// The row each target is in, counted from the top.
std::vector<int> RowsOf(const std::vector<FocusTarget>& targets) {
    std::vector<int> rows(targets.size(), 0);
    for (std::size_t i = 1; i < targets.size(); ++i) {
        // Expects reading order, where a step back to the left or a drop of more than half the
        // smaller height starts a new row. With heights of 40, a centre 10 lower and further right
        // stays in the row; one 30 lower does not.
        rows[i] = rows[i - 1] + (targets[i].quad.Bounds().x < targets[i - 1].quad.Bounds().x ||
                                 targets[i].quad.Centre().y - targets[i - 1].quad.Centre().y >
                                     std::min(targets[i].quad.Bounds().height, targets[i - 1].quad.Bounds().height) * 0.5f);
    }
    return rows;
}

int IndexOf(const std::vector<FocusTarget>& targets, const engine::Node* node) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].node == node) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void SortInReadingOrder(std::vector<FocusTarget>& targets) {
    std::stable_sort(targets.begin(), targets.end(),
                     [](const FocusTarget& a, const FocusTarget& b) { return a.quad.Centre().y < b.quad.Centre().y; });
    // Each row is measured from its topmost target, so small offsets cannot add up. With heights
    // of 40 the tolerance is 20: centres at 100 and 115 share a row, and 125 opens the next
    // although it is only 10 below 115.
    std::size_t rowStart = 0;
    // Runs one past the last index so that the final row is sorted too; there sameRow stays false
    // and closes it.
    for (std::size_t i = 1; i <= targets.size(); ++i) {
        bool sameRow = false;
        if (i < targets.size()) {
            const engine::Rect first = targets[rowStart].quad.Bounds(), next = targets[i].quad.Bounds();
            const float tolerance = std::min(first.height, next.height) * 0.5f;
            sameRow = targets[i].quad.Centre().y - targets[rowStart].quad.Centre().y < tolerance;
        }
        if (sameRow) continue;
        std::stable_sort(targets.begin() + static_cast<std::ptrdiff_t>(rowStart), targets.begin() + static_cast<std::ptrdiff_t>(i),
                         [](const FocusTarget& a, const FocusTarget& b) { return a.quad.Bounds().x < b.quad.Bounds().x; });
        rowStart = i;
    }
}

std::vector<FocusTarget> FocusTargets() {
    std::vector<FocusTarget> targets;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return targets;
    std::vector<engine::Node*> buttons;
    engine::CollectShownButtons(engine->SceneRoot(), buttons);
    engine::CollectShownButtons(engine->PersistentRoot(), buttons);
    const engine::Vec2 screen = engine->ScreenSize();
    for (engine::Node* button : buttons) {
        std::optional<engine::ScreenQuad> quad = engine::QuadOf(*button);
        if (quad && OnScreen(*quad, screen) && ReachedAtMiddle(*button, *quad)) Add(button, targets);
    }
    GameManager* game = GameManager::FindInstance();
    // Blocked touches take away slots and spots; the buttons collected above stay.
    if (game && GameProbe(*game).HasProgress() && !game->IsTouchBlockedNow()) CollectGameTargets(*game, targets);
    SortInReadingOrder(targets);
    return targets;
}

int MoveFocus(const std::vector<FocusTarget>& targets, int current, engine::NavKey key) {
    const int count = static_cast<int>(targets.size());
    if (count == 0 || key == engine::NavKey::Activate) return -1;
    const bool backwards = key == engine::NavKey::Previous || key == engine::NavKey::Left || key == engine::NavKey::Up;
    // With nothing focused, a backward key enters at the last target and the others at the first.
    if (current < 0 || current >= count) return backwards ? count - 1 : 0;
    if (key == engine::NavKey::Next || key == engine::NavKey::Right) return (current + 1) % count;
    // Adding count first keeps the left side from going negative: from 0 of 5, (0 + 5 - 1) % 5
    // gives 4.
    if (key == engine::NavKey::Previous || key == engine::NavKey::Left) return (current + count - 1) % count;
    const std::vector<int> rows = RowsOf(targets);
    // Up and Down do not wrap: from the top row Up wants row -1, which no target has, so best
    // stays at current.
    const int wantRow = rows[static_cast<std::size_t>(current)] + (key == engine::NavKey::Down ? 1 : -1);
    const float x = targets[static_cast<std::size_t>(current)].quad.Centre().x;
    int best = current;
    float bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        if (rows[static_cast<std::size_t>(i)] != wantRow) continue;
        const float distance = std::fabs(targets[static_cast<std::size_t>(i)].quad.Centre().x - x);
        // best == current means nothing found yet, which holds because current is not in the
        // wanted row. On equal distances the earlier target in the list wins.
        if (best == current || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void KeyboardPlay::Update() {
    const std::vector<engine::NavKey> keys = engine::Input::NavKeysThisFrame();
    engine::Node* focused = engine::FocusRing::Target();
    // With no key and no ring the search is spared. While a ring shows, the targets are rebuilt
    // each frame, so it goes away once its node stops being one.
    if (keys.empty() && !focused) return;
    const std::vector<FocusTarget> targets = FocusTargets();
    int current = IndexOf(targets, focused);
    for (engine::NavKey key : keys) {
        // The frame's keys share one list, so Next followed by Activate taps the newly focused
        // target. Activate leaves the focus where it is and does nothing without one.
        if (key == engine::NavKey::Activate) {
            if (current >= 0) engine::Input::RequestTap(targets[static_cast<std::size_t>(current)].quad.Centre());
            continue;
        }
        current = MoveFocus(targets, current, key);
    }
    if (current >= 0) {
        engine::FocusRing::Show(*targets[static_cast<std::size_t>(current)].node);
    } else {
        engine::FocusRing::Hide();
    }
}

}  // namespace kuroha
