// The events of a touched spot: spent and locked events are skipped, the room's rules may refuse,
// and the first event that applies runs by its type. Taking an item here also remembers the place
// it was taken from (a place key), so the room shows the spot empty after every rebuild.
#include <string>
#include <string_view>
#include <vector>

#include "data/content_tables.h"
#include "platform/node.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"
#include "scene/game_manager.h"
#include "scene/popup_text.h"
#include "scene/room_manager.h"

namespace kuroha {
namespace {

// Returns an empty string for a null node or one with neither component. When a node carries both,
// imageFirst decides which name wins; otherwise the one that exists is used.
std::string SpriteNameOf(const engine::Node* picture, bool imageFirst) {
    if (!picture) return {};
    const auto* sprite = picture->GetComponent<engine::SpriteRenderer>();
    const auto* image = picture->GetComponent<engine::Image>();
    if (imageFirst && image) return image->SpriteName();
    if (sprite) return sprite->SpriteName();
    return image ? image->SpriteName() : std::string();
}

// The picture name without its state letter (a trailing ASCII letter).
std::string BaseNameOf(std::string name) {
    if (!name.empty()) {
        const char last = name.back();
        // At most one letter goes: "item003a" becomes "item003", while "item003" ends in a digit
        // and stays as it is.
        if ((last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z')) name.pop_back();
    }
    return name;
}

// The four parts are joined by single spaces, for example "bg_game01_01 Event13 Object item003".
// The key is matched as plain text, so a renamed view or spot node no longer fits flags that were
// set earlier.
std::string PlaceKey(const std::string& view, const std::string& spot, const std::string& picture, const std::string& base) {
    return view + " " + spot + " " + picture + " " + base;
}

// Tells which events a refusal by the room's rules can stop. KEY_EVENT is left out, so it still
// runs after a refusal.
bool IsRoomEvent(EventType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= 1 && value <= 12 && type != EventType::KEY_EVENT;
}

}  // namespace

bool GameManager::CheckAndGoTouchEvent(engine::Node* spot) {
    TouchEvent* events = touch.CurrentEvents();
    if (!events || events->eventItemList.empty()) return true;
    RoomManager* rooms = Rooms();
    bool answer = true;
    bool stop = false;
    // A copy: an event may replace the room and with it the spot's TouchEvent.
    const std::vector<EventItem> list = events->eventItemList;
    for (std::size_t i = 0; i < list.size() && !stop; ++i) {
        touch.SetCurrentIndex(static_cast<int32_t>(i));
        const EventItem& event = list[i];
        if (GetFlag(event.eventId)) continue;  // spent
        bool locked = false;
        for (const std::string& id : event.eventLockIdList) {
            if (id.empty() || GetFlag(id)) continue;
            bool running = false;
            for (const ActionItem& action : actionItems) running = running || action.actionCode == id;
            if (!running) {
                locked = true;
                break;
            }
        }
        if (locked) continue;
        const std::string roomId = rooms ? rooms->CurrentRoomItem.roomId : std::string();
        if (IsPassedOverByTouchRule(roomId, event)) continue;
        if (!CheckAvailableToTouch(roomId, spot, event) && IsRoomEvent(event.eventType)) return false;
        RunTouchEvent(event, spot, answer, stop);
    }
    return answer;
}

void GameManager::RunTouchEvent(const EventItem& event, engine::Node* spot, bool& answer, bool& stop) {
    engine::Node* object = spot ? spot->FindChild("Object") : nullptr;
    engine::Node* item = spot ? spot->FindChild("Item") : nullptr;
    switch (event.eventType) {
    case EventType::EVENT_NULL:
        break;
    case EventType::GET_ITEM:
        stop = PickUpItem(event, spot);
        break;
    case EventType::OBJECT_CHANGE_STATE:
        stop = ChangeStateOfObjectInPopupDialog2(event.eventRequirementId, event.eventIdSuffix);
        break;
    case EventType::MOVE_MAIN_ROOM:
        MoveMainRoom(event.eventId);
        stop = true;
        break;
    case EventType::MOVE_SUB_ROOM:
        MoveSubRoom(event.eventId);
        stop = true;
        break;
    case EventType::LOOK_SPARE:
        popup.linkedBackgroundObjectForPopup = object;
        popup.linkedBackgroundItemForPopup = item;
        ChangeItemInPopupDialog2(event.eventId);
        PrepareOpenItemInPopupDialog2(event.eventId);
        stop = true;
        break;
    case EventType::KEY_EVENT:
        answer = CallKeyEvent(event, object ? object : item);
        stop = true;
        break;
    case EventType::ITEM_CHANGE_STATE:
        stop = ChangeStateOfItemInPopupDialog1(event);
        break;
    case EventType::ITEM_SYNTHESIZE:
        stop = CheckAndSynthesizeItemInPopupDialog1();
        if (stop) PlaySoundEffect("se_synthitem");
        break;
    case EventType::ITEM_CHANGE_SELF:
        stop = CheckAndChangeItemInPopupDialog1(event.eventRequirementId, event.eventId);
        break;
    case EventType::OBJECT_ACTION:
        stop = ObjectActionPlay(event, object, spot ? spot->FindChild("TouchPoint") : nullptr);
        answer = false;
        break;
    case EventType::ITEM_DISASSEMBLE:
        stop = CheckAndDisassembleItemInPopupDialog1(event.eventRequirementId);
        if (!event.eventIdSuffix.empty()) ChangeStateOfItemInPopupDialog1(event);
        break;
    case EventType::LOOK_GIMMICK:
        touch.RememberCurrentAsPuzzleOpener();
        popup.linkedBackgroundObjectForPopup = object;
        popup.linkedBackgroundItemForPopup = item;
        ChangeItemInPopupDialog3(event.eventId);
        PrepareOpenItemInPopupDialog3(event.eventId);
        stop = true;
        break;
    case EventType::DISPLAY_MESSAGE: {
        const std::vector<std::string>& messages =
            popup_text::IsJapanese() ? event.eventMessageList : event.eventMessageListEN;
        if (!messages.empty()) {
            CreateAndOpenMessages(event.eventMessageType, messages);
            stop = true;
        } else {
            DisplayObjectMessage(spot);
        }
        break;
    }
    }
}

bool GameManager::PickUpItem(const EventItem& event, engine::Node* spot) {
    engine::Node* object = spot ? spot->FindChild("Object") : nullptr;
    if (!object || !object->IsActiveSelf()) return false;
    if (!AddKeyItem(event.eventId, false, false)) return false;
    // Items whose taking the story remembers in a flag of its own (the storyitems table).
    if (const std::string* flag = StoryKeyItems::TakenFlagOf(event.eventId)) SetFlag(*flag, true);
    OpenPopupArea();
    object->SetActive(false);
    WriteTakenItemPlaceKeys(*spot, *object);
    return true;
}

// The view is the spot's grandparent (spot, "EventArea", view). In the current room the picture
// name is used whole; in a special close-up (a view named longer than one character) the base
// name is used, and the same item in the room spot behind the close-up goes too.
void GameManager::WriteTakenItemPlaceKeys(engine::Node& spot, engine::Node& object) {
    engine::Node* eventArea = spot.Parent();
    engine::Node* view = eventArea ? eventArea->Parent() : nullptr;
    if (!view) return;
    RoomManager* rooms = Rooms();
    const std::string roomId = rooms ? rooms->CurrentRoomItem.roomId : std::string();
    const std::string picture = SpriteNameOf(&object, false);
    auto setOnce = [this](const std::string& key) {
        if (!GetFlag(key)) SetFlag(key, true);
    };
    // Returning here keeps the close-up link out of play: an item taken directly in the room must
    // not clear a spot linked by an earlier close-up.
    if (view->Name() == roomId) {
        setOnce(PlaceKey(view->Name(), spot.Name(), "Object", picture));
        return;
    }
    if (view->Name().size() <= 1) return;
    const std::string base = BaseNameOf(picture);
    setOnce(PlaceKey(view->Name(), spot.Name(), "Object", base));
    engine::Node* behind = popup.linkedBackgroundItemForPopup.Get();
    if (!behind) return;
    engine::Node* behindSpot = behind->Parent();
    // The second key starts with the current room's id because the linked node stands in the room,
    // not in the close-up. It lets the item stay gone after a rebuild; the SetActive below hides
    // it at once.
    setOnce(PlaceKey(roomId, behindSpot ? behindSpot->Name() : std::string(), behind->Name(), base));
    behind->SetActive(false);
}

// Returns false on every path, also after opening the message, so the result does not tell whether
// anything was shown.
bool GameManager::DisplayObjectMessage(engine::Node* spot) {
    engine::Node* object = spot ? spot->FindChild("Object") : nullptr;
    if (!object) return false;
    const std::string name = SpriteNameOf(object, true);
    if (name.empty()) return false;
    // The last character is dropped whatever it is: "obj012a" is looked up as "obj012" first and
    // as "obj012a" only if that has no row. The empty check above keeps size() - 1 from wrapping
    // round.
    const ObjectItem* row = ObjectItems::GetObjectItemFromId(name.substr(0, name.size() - 1));
    if (!row) row = ObjectItems::GetObjectItemFromId(name);
    // An object without a row has nothing to say.
    if (!row) return false;
    const std::string& text = popup_text::Localized(row->objectDescriptionJP, row->objectDescriptionEN);
    if (text.empty()) return false;
    CreatePopupItem(false, true, static_cast<int32_t>(PopupType::Message), text, false, false, nullptr, nullptr, nullptr,
                    {});
    OpenPopupArea();
    return false;
}

}  // namespace kuroha
