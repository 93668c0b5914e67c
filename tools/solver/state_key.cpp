#include "state_key.h"

#include <algorithm>
#include <cctype>

#include "content_facts.h"
#include "live_game.h"
#include "platform/node.h"
#include "platform/ui_image.h"
#include "scene/game_manager.h"
#include "scene/room_manager.h"

namespace solver {
namespace {

// The names of the shown children of a dialog's view holder (the open item, close-up or puzzle).
std::string ShownViews(const engine::Handle<engine::Node>& dialog, const char* holder) {
    engine::Node* d = dialog.Get();
    if (!d || !d->IsActiveInHierarchy()) return "-";
    engine::Node* views = d->Find(std::string("Container/") + holder);
    if (!views) return "?";
    std::string out;
    for (std::size_t i = 0; i < views->ChildCount(); ++i) {
        const engine::Node* v = views->Child(i);
        if (v->IsActiveSelf()) out += v->Name() + ",";
    }
    return out;
}

int EndingShown(kuroha::GameManager& game) {
    engine::Node* dialog = Nodes(game).EndingDialog.Get();
    if (!dialog || !dialog->IsActiveInHierarchy()) return 0;
    engine::Node* picture = dialog->Find("Container/Background/Image");
    const engine::Image* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    const std::string name = image ? image->SpriteName() : std::string();
    if (name.find("ending02") != std::string::npos) return 1;
    if (name.find("ending03") != std::string::npos) return 2;
    if (name.find("ending04") != std::string::npos) return 3;
    return 4;  // an ending dialog with an unknown picture: still an end of play
}

}  // namespace

const char* StateFrontName(StateFront front) {
    switch (front) {
        case StateFront::Room: return "in a room";
        case StateFront::ItemChosen: return "an item chosen";
        case StateFront::ItemView: return "an item view";
        case StateFront::CloseUp: return "a close-up";
        case StateFront::Puzzle: return "a puzzle";
        case StateFront::MessageOrStory: return "a message or story";
        case StateFront::Ending: return "an ending";
    }
    return "?";
}

bool IsPresentationFlag(const std::string& key) {
    // The cellar light held up ("ke025", "ke025S"): set while item021 is the chosen item, put down
    // by any other touch on the list and by a load. Only the room rule of spare028's cover reads it
    // (the reliefs show while the light is up); no event, lock or handler does. So it changes a
    // picture and nothing a player can do, and the key leaves it out.
    if (IsHeldLightFlag(key)) return true;
    // A room's first-visit monologue has been shown ("keM01" to "keM13"): only the room move reads
    // it, to show the monologue once (a message, whose advances the move makes with it). States
    // that differ in it offer the same moves to the same ends, but for that message.
    return key.size() == 5 && key.compare(0, 3, "keM") == 0 && std::isdigit(static_cast<unsigned char>(key[3])) &&
           std::isdigit(static_cast<unsigned char>(key[4]));
}

namespace {

// The part of the key that says what the screen shows: the popups waiting, the chosen item, the
// running object actions, the open views, a story, a message, touches locked.
std::string ScreenKey(kuroha::GameManager& game, const std::string& selected) {
    std::string k = "\npopups";
    for (const kuroha::PopupItem& p : Probe(game).PopupStack()) {
        k += " " + std::to_string(p.popupType) + ":";
        if (p.popupKeyItem) k += p.popupKeyItem->keyId;
        if (p.popupSpareItem) k += p.popupSpareItem->spareId;
        if (p.popupGimmickItem) k += p.popupGimmickItem->gimmickId;
        k += "/" + std::to_string(p.popupCustomTextList.size()) + (p.getNewItemFlag ? "n" : "");
    }
    const kuroha::InventoryState& inv = Probe(game).Selection();
    k += "\nselected " + selected + (inv.IsOpened() ? " open" : "");
    k += "\nactions";
    std::vector<std::string> actions;
    for (const auto& a : Probe(game).RunningActions()) actions.push_back(a.actionCode);
    std::sort(actions.begin(), actions.end());
    for (const std::string& a : actions) k += " " + a;
    k += "\ndialogs " + ShownViews(Nodes(game).popupDialog1, "Items") + " " + ShownViews(Nodes(game).popupDialog2, "Spares") +
         " " + ShownViews(Nodes(game).popupDialog3, "Gimmicks");
    k += IsShown(Nodes(game).StoryDialog) ? " story" : "";
    k += IsShown(Nodes(game).MessageArea) ? " message" : "";
    k += Probe(game).IsTouchRestricted() ? " locked" : "";
    return k;
}

// What is in front, and whether the state is quiescent (nothing pending: it can be snapshotted).
void ReadFront(kuroha::GameManager& game, const std::string& selected, StateFacts& facts) {
    const kuroha::InventoryState& inv = Probe(game).Selection();
    if (facts.ending != 0) facts.front = StateFront::Ending;
    else if (IsShown(Nodes(game).StoryDialog)) facts.front = StateFront::MessageOrStory;
    else if (IsShown(Nodes(game).popupDialog3)) facts.front = StateFront::Puzzle;
    else if (IsShown(Nodes(game).popupDialog1)) facts.front = StateFront::ItemView;
    else if (!selected.empty()) facts.front = StateFront::ItemChosen;
    else if (IsShown(Nodes(game).popupDialog2)) facts.front = StateFront::CloseUp;
    else if (!Probe(game).PopupStack().empty()) facts.front = StateFront::MessageOrStory;
    facts.quiescent = Probe(game).PopupStack().empty() && selected.empty() && !inv.IsOpened() &&
                      Probe(game).RunningActions().empty() && !IsShown(Nodes(game).StoryDialog) && !IsShown(Nodes(game).popupDialog1) &&
                      !IsShown(Nodes(game).popupDialog2) && !IsShown(Nodes(game).popupDialog3) && !Probe(game).IsTouchRestricted() &&
                      facts.ending == 0;
}

}  // namespace

StateFacts ReadState(kuroha::GameManager& game) {
    StateFacts facts;
    const kuroha::SaveData& save = Probe(game).Progress();
    std::vector<std::string> flags;
    for (const auto& entry : save.gameBoolDatas) {
        if (entry.value && !IsPresentationFlag(entry.key)) flags.push_back(entry.key);
    }
    std::sort(flags.begin(), flags.end());
    facts.flags = flags;
    std::vector<std::string> ints;
    for (const auto& entry : save.gameIntDatas) {
        if (entry.value != 0) ints.push_back(entry.key + "=" + std::to_string(entry.value));
    }
    std::sort(ints.begin(), ints.end());
    std::vector<std::string> items;
    for (const kuroha::KeyItem& item : save.itemDatas) {
        items.push_back(item.keyId + "x" + std::to_string(item.keyCount));
        facts.items.push_back(item.keyId);
        facts.counts[item.keyId] = item.keyCount;
    }
    std::sort(items.begin(), items.end());
    kuroha::RoomManager* rooms = game.Rooms();
    facts.room = rooms ? rooms->CurrentRoomItem.roomId : std::string();
    if (IsShown(Nodes(game).popupDialog2)) facts.closeUp = ShownViews(Nodes(game).popupDialog2, "Spares");

    std::string& k = facts.key;
    k = "room " + facts.room + "\nflags";
    for (const std::string& f : flags) k += " " + f;
    k += "\nints";
    for (const std::string& i : ints) k += " " + i;
    k += "\nitems";
    for (const std::string& i : items) k += " " + i;
    facts.progressKey = k.substr(k.find("\nflags") + 1);
    facts.walkKey = "flags";
    for (const std::string& f : flags) {
        if (!IsWalkToggle(f)) facts.walkKey += " " + f;
    }
    facts.walkKey += "\nints";
    for (const std::string& i : ints) facts.walkKey += " " + i;
    facts.walkKey += "\nitems";
    for (const std::string& i : items) {
        if (i.rfind(std::string(kLadderItem) + "x", 0) != 0) facts.walkKey += " " + i;
    }
    const kuroha::InventoryState& inv = Probe(game).Selection();
    const std::string selected = inv.IsSelected() && inv.SelectedItem() ? inv.SelectedItem()->keyId : "";
    k += ScreenKey(game, selected);
    facts.ending = EndingShown(game);
    // Progress for --progress-first: the flags that stay set once set (place keys, key events,
    // puzzles), which only grow along a play; held items and reversible flags would mislead it.
    facts.progress = static_cast<int>(std::count_if(flags.begin(), flags.end(), [](const std::string& f) { return !IsClearable(f); }));
    k += " ending" + std::to_string(facts.ending);
    ReadFront(game, selected, facts);
    return facts;
}

}  // namespace solver
