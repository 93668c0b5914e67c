#pragma once
// Facts of the content read from its templates, as the game loads them (the scene builds only the
// current room and the open view of each dialog): every event of every room, close-up, item view
// and puzzle view, what opens each view, what each close-up holds that changes flags or items.
// Each is read once and kept.
#include <map>
#include <string>
#include <vector>

namespace solver {

// The lock lists of the events that open a close-up or puzzle view, one list an opener; nullptr
// when no event opens it.
const std::vector<std::vector<std::string>>* OpenersOf(const std::string& viewId);

// Whether the flag is the id of some event of the content (setting it marks that event spent).
bool IsEventId(const std::string& flag);

// Whether setting the flag brings a pick-up of an item the last door reads within reach (a lock of
// it, or an event before it on its spot).
bool BringsEndingItemNear(const std::string& flag);

// The uses of items the content itself writes, by item: events of an item's own view that change,
// take apart or combine it, and events anywhere that ask for an item by requirement.
const std::map<std::string, int>& ContentUses();

// Whether an item's view has any event that can do more than show a description (combining,
// taking apart, turning the item into another). An unreadable template counts as having one.
bool ItemViewCanAct(const std::string& itemId);

// The events of a close-up that can change flags or items: its key events, and its pick-ups with
// the place key the game writes when the item is taken from that spot. Drawers (object actions)
// and descriptions change neither; an event of any other kind, or a template that cannot be read,
// counts as work that is never done, so nothing unknown ever lets a toggle be skipped.
struct CloseUpWork {
    std::vector<std::string> keyEvents;  // done when the flag is set
    std::vector<std::string> placeKeys;  // done when the flag is set
    bool unknown = false;                // some event of another kind: never done
};
const CloseUpWork& WorkOf(const std::string& viewId);

}  // namespace solver
