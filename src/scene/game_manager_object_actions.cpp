// Object actions: a drawer that opens, a glass that breaks, a stone pushed aside. The action plays
// on the spot's object and is remembered in actionItems until the player moves or the popup area
// closes; a moved object goes back to where it stood when its action ends, a faded one stays gone
// until the view is rebuilt.
#include <string>
#include <string_view>

#include "effects/event_fader.h"
#include "effects/object_switcher.h"
#include "platform/node.h"
#include "scene/content_ids.h"
#include "scene/game_manager.h"

namespace kuroha {
namespace {

// FadeOutGrowing is the same fade as FadeOut with an enlargement added. Move is the one kind whose
// starting positions are put back when its record is removed.
enum class ActionKind { FadeOut, FadeOutGrowing, Move };

struct ActionPlay {
    std::string_view code;
    std::string_view sound;
    ActionKind kind;
    float moveX = 0.0f;  // world units along x, for Move
};

// Rows are grouped by sound, not by code, and each code appears once, so the first match in a
// lookup is the only one. Fading rows leave moveX at 0; a negative value, as for ac014, shifts
// towards smaller x.
constexpr ActionPlay kActionPlays[] = {
    {"ac001", "se_opendrawer", ActionKind::FadeOut},   {"ac017", "se_opendrawer", ActionKind::FadeOut},
    {"ac021", "se_opendrawer", ActionKind::FadeOut},   {"ac002", "se_glass", ActionKind::FadeOut},
    {"ac003", "se_glass", ActionKind::FadeOut},        {"ac004", "se_glass", ActionKind::FadeOut},
    {"ac005", "se_putstep", ActionKind::Move, 2.0f},   {"ac006", "se_openbox1", ActionKind::FadeOut},
    {"ac016", "se_openbox1", ActionKind::FadeOut},     {"ac022", "se_openbox1", ActionKind::FadeOut},
    {"ac023", "se_openbox1", ActionKind::FadeOut},     {"ac007", "se_openbox2", ActionKind::FadeOut},
    {"ac010", "se_openbox2", ActionKind::FadeOut},     {"ac012", "se_openbox2", ActionKind::FadeOut},
    {"ac015", "se_openbox2", ActionKind::FadeOut},     {"ac019", "se_openbox2", ActionKind::FadeOut},
    {"ac020", "se_openbox2", ActionKind::FadeOut},     {"ac008", "se_manhole", ActionKind::FadeOut},
    {"ac009", "se_opendrawer", ActionKind::FadeOutGrowing}, {"ac011", "se_opendrawer", ActionKind::FadeOutGrowing},
    {"ac013", "se_putstep", ActionKind::Move, 1.0f},   {"ac014", "se_putstep", ActionKind::Move, -1.0f},
    {"ac018", "se_openrefrige1", ActionKind::FadeOut},
};

constexpr float kGrowScale = 1.2f;

// Answers a pointer into the constant table, valid for the whole run, or nullptr for a code
// without a row, which callers must test.
const ActionPlay* FindActionPlay(std::string_view code) {
    for (const ActionPlay& play : kActionPlays) {
        if (play.code == code) return &play;
    }
    return nullptr;
}

// Either component may be absent, which counts as not busy.
bool IsAnimating(const engine::Node& object) {
    const auto* fader = object.GetComponent<ObjectFader>();
    const auto* switcher = object.GetComponent<ObjectSwitcher>();
    return (fader && fader->busy) || (switcher && switcher->busy);
}

// An existing fader is reused, so repeated plays add no second one and IsAnimating reads the busy
// flag of the fader that is running. A scale of 1.0 keeps the size unchanged.
void FadeOutObject(engine::Node& object, bool growing) {
    ObjectFader* fader = object.GetComponent<ObjectFader>();
    if (!fader) fader = object.AddComponent<ObjectFader>();
    FadeOutMotion motion;
    motion.enlarge = growing;
    motion.scale = growing ? kGrowScale : 1.0f;
    fader->FadeOut(motion);
}

void MoveAlongX(engine::Node& node, float distance) {
    engine::Vec3 position = node.Position();
    position.x += distance;
    node.SetPosition(position);
}

}  // namespace

// Codes come in table order; the views point at string literals and outlive the returned vector.
std::vector<std::string_view> ObjectActionCodes() {
    std::vector<std::string_view> codes;
    for (const ActionPlay& play : kActionPlays) codes.push_back(play.code);
    return codes;
}

// Answers true once the action is recorded, even if its code has no row and nothing is heard or
// moved. False means it was refused and no new record was added.
bool GameManager::ObjectActionPlay(const EventItem& eventItem, engine::Node* objectNode, engine::Node* colliderNode) {
    if (!objectNode || !colliderNode || !objectNode->IsActiveSelf()) return false;
    const std::optional<KeyItem>& selected = inventory.SelectedItem();
    // Only a wrong selection refuses: with item006 required, holding item007 stops here, while no
    // selection or an empty keyId goes on.
    if (!eventItem.eventRequirementId.empty() && selected && !selected->keyId.empty() &&
        selected->keyId != eventItem.eventRequirementId) {
        return false;
    }
    for (const ActionItem& running : actionItems) {
        if (running.actionObject.Get() != objectNode || running.actionCollider.Get() != colliderNode) continue;
        // Undoing the earlier move first keeps repeats from adding up. With ac005, an object at x
        // = 3 moves to 5; touched again, it returns to 3, is recorded there and ends at 5, not 7.
        if (running.actionNeedPosition) {
            objectNode->SetPosition(running.actionDefaultObjectPosition);
            colliderNode->SetPosition(running.actionDefaultColliderPosition);
        }
        if (IsAnimating(*objectNode)) return false;
        // A copy, because the removal erases the record that holds the string. The erase also
        // invalidates this loop's iterators, hence the break right after.
        const std::string code = running.actionCode;
        RemoveActionItemFromId(code);
        break;
    }
    // Positions are remembered and put back in world space, whichever dialog is open.
    ActionItem action;
    action.actionNumber = static_cast<int32_t>(actionItems.size()) + 1;
    action.actionObject = objectNode;
    action.actionCollider = colliderNode;
    // Both positions must be read before MoveAlongX runs below, or the way back would lead to the
    // shifted place.
    action.actionDefaultObjectPosition = objectNode->Position();
    action.actionDefaultColliderPosition = colliderNode->Position();
    action.actionCode = eventItem.eventId;
    const ActionPlay* play = FindActionPlay(eventItem.eventId);
    action.actionNeedPosition = play && play->kind == ActionKind::Move;
    actionItems.push_back(action);
    if (!play) return true;
    PlaySoundEffect(play->sound);
    if (play->kind == ActionKind::Move) {
        MoveAlongX(*objectNode, play->moveX);
        MoveAlongX(*colliderNode, play->moveX);
    } else {
        FadeOutObject(*objectNode, play->kind == ActionKind::FadeOutGrowing);
    }
    return true;
}

// Removes the newest record with this code and leaves older ones alone; an unknown code changes
// nothing. The handles are tested because a node may be gone by now.
void GameManager::RemoveActionItemFromId(const std::string& actionId) {
    for (auto it = actionItems.rbegin(); it != actionItems.rend(); ++it) {
        if (it->actionCode != actionId) continue;
        if (it->actionNeedPosition) {
            if (engine::Node* object = it->actionObject.Get()) object->SetPosition(it->actionDefaultObjectPosition);
            if (engine::Node* collider = it->actionCollider.Get()) collider->SetPosition(it->actionDefaultColliderPosition);
        }
        if (!it->actionSoundCode.empty()) StopSoundEffect(it->actionSoundCode);
        // A reverse iterator's base() lies one element further on, so next(it).base() is the
        // record itself: for the last of three, index 2.
        actionItems.erase(std::next(it).base());
        return;
    }
}

// Newest first, so an object with two records ends at its oldest position: moved from 0 to 2 to 4,
// it goes back to 2, then 0. Each pass matches the last record at once, so the list shrinks until
// empty.
void GameManager::RemoveAllActionItems() {
    while (!actionItems.empty()) RemoveActionItemFromId(actionItems.back().actionCode);
    popup.removeActionFromRefreshPopup = false;
}

}  // namespace kuroha
