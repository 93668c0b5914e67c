// The common skeleton of a key event, run on a row of the keyevents table: identify the touched
// object, check the requirement, use the item, give the feedback, record the progress, change the
// scene (at once and later) and rebuild the main room; or refuse with the row's refusal.
#include <string>
#include <string_view>

#include "data/content_tables.h"
#include "effects/event_fader.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"
#include "scene/game_probe.h"
#include "scene/key_event_support.h"
#include "scene/popup_item.h"
#include "scene/popup_text.h"
#include "scene/room_manager.h"

namespace kuroha::key_events {
namespace {

// Removes one leading title prefix, so "kuroha_door" becomes "door"; a name that does not start
// with it comes back unchanged.
std::string WithoutTitlePrefix(std::string name) {
    const std::string_view prefix = GameManager::TITLE_PREFIX;
    if (name.starts_with(prefix)) name.erase(0, prefix.size());
    return name;
}

// Japanese-only texts show in every language; pairs follow the player's language.
std::string Localized(const Text& text) {
    return std::string(text.en.empty() || popup_text::IsJapanese() ? text.jp : text.en);
}

// The nodes a row's steps work on, kept as weak handles so that a delayed step finds a node gone
// (a close-up reloaded, a room left) and skips it.
struct StepTargets {
    // Copied by value into each delayed step, so the choice of nodes is the one made at the touch.
    engine::Handle<engine::Node> object, linked1, linked2, linked3, behind;
};

// A room layout holds its main view as a child of the same name, hence the lookup of the layout's
// own name. A missing manager, layout, view or path gives nullptr, which FadeOut ignores.
engine::Node* FetterInMainRoom(GameManager& game) {
    RoomManager* rooms = game.Rooms();
    engine::Node* layout = rooms ? rooms->CurrentParentRoom.Get() : nullptr;
    engine::Node* view = layout ? layout->FindChild(layout->Name()) : nullptr;
    return view ? view->Find("EventArea/Event13/Object") : nullptr;
}

// The close-up's door is done: with the close-up still open, fade out the door spot (the keyhole,
// linked 1, sits on the door picture) and the door in the room behind; then close the close-up
// three seconds later if it still shows the door.
void CloseDoor(GameManager& game, const StepTargets& targets, const std::string& spareId) {
    if (IsSpareDialogOpen(game)) {
        engine::Node* keyhole = targets.linked1.Get();
        // Two levels up from the keyhole: its parent is the door picture, and the picture's parent
        // is the spot to fade. A keyhole that is gone leads to a fade of nullptr, which does
        // nothing.
        engine::Node* doorPicture = keyhole ? keyhole->Parent() : nullptr;
        FadeOut(doorPicture ? doorPicture->Parent() : nullptr);
        FadeOut(targets.behind.Get());
    }
    game.AutoClosePopupDialog2(spareId, 3.0f);
}

// Carries out one step, at once or from a delayed call. Handles are resolved here and not earlier,
// so a node destroyed in the meantime is seen as gone. What arg means depends on the step: a sound
// name for Sound, the close-up's id for CloseDoor.
void RunStep(GameManager& game, const TimedStep& step, const StepTargets& targets, std::string_view objectId) {
    switch (step.step) {
        case Step::Sound: game.PlaySoundEffect(step.arg); break;
        case Step::FadeOutObject: FadeOut(targets.object.Get()); break;
        case Step::FadeOutLinked1: FadeOut(targets.linked1.Get()); break;
        case Step::FadeOutLinked2: FadeOut(targets.linked2.Get()); break;
        case Step::FadeOutLinked3: FadeOut(targets.linked3.Get()); break;
        case Step::FadeOutBehind: FadeOut(targets.behind.Get()); break;
        case Step::FadeOutBehindOrFetter:
            FadeOut(targets.behind ? targets.behind.Get() : FetterInMainRoom(game));
            break;
        case Step::FadeInLinked1: FadeIn(targets.linked1.Get()); break;
        case Step::Alpha0Object: SetAlpha(game, targets.object.Get(), false); break;
        case Step::Alpha1Object: SetAlpha(game, targets.object.Get(), true); break;
        case Step::Alpha0Behind: SetAlpha(game, targets.behind.Get(), false); break;
        case Step::Alpha1Linked1: SetAlpha(game, targets.linked1.Get(), true); break;
        case Step::HideObject:
            if (engine::Node* node = targets.object.Get()) node->SetActive(false);
            break;
        // Both place-key steps use the id read at the touch, not the sprite the node shows when
        // the step runs.
        case Step::PlaceKey: WritePlaceKey(game, targets.object.Get(), objectId); break;
        case Step::PlaceKeyBehind: WritePlaceKey(game, targets.behind.Get(), objectId); break;
        case Step::Refresh: RefreshMainRoom(game); break;
        case Step::CloseDoor: CloseDoor(game, targets, std::string(step.arg)); break;
    }
}

// An empty list counts as all set: a row without needFlags passes, and a WithGroup row without a
// group uses its item up at once.
bool AllSet(GameManager& game, std::span<const std::string_view> flags) {
    for (std::string_view flag : flags) {
        if (!game.GetFlag(std::string(flag))) return false;
    }
    return true;
}

// An empty row.item asks for no item. A wrong object under ObjectCheck::Requirement fails here, so
// the player gets the row's refusal, whereas under First RunRow leaves without sound or text.
bool RequirementMet(GameManager& game, const KeyEventRow& row, std::string_view objectId) {
    if (!row.item.empty() && !IsSelected(game, row.item)) return false;
    if (row.objectCheck == ObjectCheck::Requirement && objectId != row.objectId) return false;
    return AllSet(game, row.needFlags);
}

}  // namespace

std::string ObjectIdOf(const engine::Node* objectNode) {
    if (!objectNode) return {};
    if (const auto* sprite = objectNode->GetComponent<engine::SpriteRenderer>()) {
        return WithoutTitlePrefix(sprite->SpriteName());
    }
    if (const auto* image = objectNode->GetComponent<engine::Image>()) {
        std::string name = image->SpriteName();
        // Drops the state letter: "kuroha_doorA" becomes "kuroha_door" and then "door". The test
        // comes first because pop_back on an empty string is undefined.
        if (!name.empty()) name.pop_back();
        return WithoutTitlePrefix(std::move(name));
    }
    return {};
}

const ObjectItem* ObjectRowOf(const engine::Node* objectNode) {
    const std::string id = ObjectIdOf(objectNode);
    return id.empty() ? nullptr : ObjectItems::GetObjectItemFromId(id);
}

std::string SelectedKeyId(const GameManager& game) {
    const auto& selected = GameProbe(game).Selection().SelectedItem();
    return selected ? selected->keyId : std::string();
}

bool IsSelected(const GameManager& game, std::string_view keyId) {
    const auto& selected = GameProbe(game).Selection().SelectedItem();
    return selected && !keyId.empty() && selected->keyId == keyId;
}

void ShowMessage(GameManager& game, const Text& text) {
    if (text.Empty()) return;
    game.CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Message), Localized(text), false, false,
                         nullptr, nullptr, nullptr, {});
    game.OpenPopupArea();
}

void ShowDescription(GameManager& game, const ObjectItem* row) {
    if (!row) return;
    const std::string& text = popup_text::Localized(row->objectDescriptionJP, row->objectDescriptionEN);
    if (text.empty()) return;
    game.CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Message), text, false, false, nullptr, nullptr,
                         nullptr, {});
    game.OpenPopupArea();
}

bool Refuse(GameManager& game, const Refusal& refusal, const engine::Node* objectNode) {
    if (!refusal.sound.empty()) game.PlaySoundEffect(refusal.sound);
    switch (refusal.kind) {
        case RefusalKind::Silent: break;
        case RefusalKind::Description: ShowDescription(game, ObjectRowOf(objectNode)); break;
        case RefusalKind::Text: ShowMessage(game, refusal.text); break;
        case RefusalKind::ItemTextElseText:
            ShowMessage(game, IsSelected(game, refusal.whenItem) ? refusal.itemText : refusal.text);
            break;
        case RefusalKind::AnyItemTextElseDescription:
            // Whichever item is selected, itemText is used; the description is for empty hands. An
            // empty itemText shows nothing and does not fall back to the description.
            if (!SelectedKeyId(game).empty()) {
                ShowMessage(game, refusal.itemText);
            } else {
                ShowDescription(game, ObjectRowOf(objectNode));
            }
            break;
    }
    return false;
}

// The key names view, spot and node but leaves out the area between view and spot. A node "Object"
// in spot "Event13" of view "R1" with id "door" gives "R1 Event13 Object kuroha_door". With fewer
// than three ancestors or an empty id nothing is written.
void WritePlaceKey(GameManager& game, const engine::Node* objectNode, std::string_view objectId) {
    const engine::Node* spot = objectNode ? objectNode->Parent() : nullptr;
    const engine::Node* area = spot ? spot->Parent() : nullptr;
    const engine::Node* view = area ? area->Parent() : nullptr;
    if (!view || objectId.empty()) return;
    const std::string key = view->Name() + " " + spot->Name() + " " + objectNode->Name() + " " +
                            GameManager::TITLE_PREFIX + std::string(objectId);
    if (!game.GetFlag(key)) game.SetFlag(key, true);
}

void FadeOut(engine::Node* node) {
    if (!node) return;
    EventFader* fader = node->GetComponent<EventFader>();
    if (!fader) fader = node->AddComponent<EventFader>();
    fader->FadeOut(FadeOutMotion{});
}

void FadeIn(engine::Node* node) {
    if (!node) return;
    EventFader* fader = node->GetComponent<EventFader>();
    if (!fader) fader = node->AddComponent<EventFader>();
    fader->FadeIn();
}

void SetAlpha(GameManager& game, engine::Node* node, bool opaque) { game.ChangeColorForImageAndSprite(opaque, node); }

void RefreshMainRoom(GameManager& game) {
    RoomManager* rooms = game.Rooms();
    engine::Node* layout = rooms ? rooms->CurrentParentRoom.Get() : nullptr;
    if (engine::Node* view = layout ? layout->FindChild(layout->Name()) : nullptr) game.RefreshItemAndObjectInRoom(view);
}

bool IsSpareDialogOpen(const GameManager& game) {
    const engine::Node* dialog = GameProbe(game).Nodes().popupDialog2.Get();
    return dialog && dialog->IsActiveSelf();
}

// Checks come first and changes after, so a touch refused by a check writes no flag. The flags are
// written before the steps run, because a Refresh step rebuilds the room from them. CallKeyEvent
// negates the answer, so true here reaches its caller as false.
bool RunRow(GameManager& game, const KeyEventRow& row, const EventItem& event, engine::Node* objectNode) {
    const std::string objectId = ObjectIdOf(objectNode);
    if (row.objectCheck == ObjectCheck::First && objectId != row.objectId) return false;
    const std::string ownFlag(row.id);
    const bool needsObjectRow = row.objectCheck != ObjectCheck::None;
    // The row's own id is the flag that marks it done; while it is set, further touches get the
    // refusal. Under ObjectCheck::None the touched node needs no row in the objects table.
    if ((needsObjectRow && !ObjectItems::GetObjectItemFromId(objectId)) || game.GetFlag(ownFlag)) {
        return Refuse(game, row.refusal, objectNode);
    }
    if (!RequirementMet(game, row, objectId)) return Refuse(game, row.refusal, objectNode);
    // Read before any removal, because the group branch below needs the same id. It equals
    // row.item when the row names one; otherwise it is whatever is selected.
    const std::string item = SelectedKeyId(game);
    if (row.use == Use::Now && !game.RemoveKeyItem(item)) return Refuse(game, row.refusal, objectNode);

    if (!row.sound.empty()) game.PlaySoundEffect(row.sound);
    ShowMessage(game, row.message);
    game.SetFlag(ownFlag, true);
    for (const FlagWrite& write : row.sets) game.SetFlag(std::string(write.key), write.value);
    // The item serves several rows and goes with the last of them. The own flag is already
    // written, so a group that lists this row counts it: with three such rows, the first two
    // touches keep the item and the third removes it.
    if (row.use == Use::WithGroup && AllSet(game, row.group)) {
        if (!row.groupFlag.empty()) game.SetFlag(std::string(row.groupFlag), true);
        game.RemoveKeyItem(item);
    }

    StepTargets targets{objectNode, event.eventLinkedObject1, event.eventLinkedObject2, event.eventLinkedObject3,
                        GameProbe(game).LinkedObjectForPopup()};
    // Steps without delay run now in row order; the others wait, so a 0.5 second step listed
    // before a 0 second one still runs after it.
    for (const TimedStep& step : row.steps) {
        if (step.delay <= 0.0f) {
            RunStep(game, step, targets, objectId);
        } else {
            // step, targets and objectId are copied because this call's locals are gone when the
            // delay ends; game is held by reference, so it has to outlive the wait.
            game.DelayMethod(step.delay, [&game, step, targets, objectId] { RunStep(game, step, targets, objectId); });
        }
    }
    return true;
}

bool RunRow(GameManager& game, std::string_view id, const EventItem& event, engine::Node* objectNode) {
    const KeyEventRow* row = FindRow(id);
    if (!row) {
        engine::Log::Error("KeyEvent: [" + std::string(id) + "] has no row in the catalogue; nothing happens");
        return false;
    }
    return RunRow(game, *row, event, objectNode);
}

}  // namespace kuroha::key_events
