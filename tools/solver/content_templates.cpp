#include "content_templates.h"

#include <algorithm>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "boot/content_package_manager.h"
#include "content_facts.h"
#include "data/content_tables.h"

namespace solver {
namespace {

// A view's template as the game loads it (only the open close-up and item view are built in the
// scene), parsed once; a template that cannot be read gives a null value.
const nlohmann::json& TemplateOf(const std::string& package, const std::string& viewId) {
    static std::map<std::string, nlohmann::json> cache;
    auto [it, fresh] = cache.try_emplace(package + "/" + viewId);
    if (fresh) {
        const std::optional<std::string> text = QX2::ContentPackageManager::GetTemplate(package, viewId);
        nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false, true) : nlohmann::json();
        if (!json.is_discarded() && json.is_object()) it->second = std::move(json);
    }
    return it->second;
}

// Calls visit(node, events) for the event list of every touch spot of a template node and its children.
template <typename Visit>
void VisitTemplateSpots(const nlohmann::json& node, const Visit& visit) {
    if (!node.is_object()) return;
    for (const nlohmann::json& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", std::string()) != "TouchEvent") continue;
        visit(node, component.value("eventItemList", nlohmann::json::array()));
    }
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) VisitTemplateSpots(child, visit);
}

// Calls visit(node, event) for every event of every touch spot of a template node and its children.
template <typename Visit>
void VisitTemplateEvents(const nlohmann::json& node, const Visit& visit) {
    VisitTemplateSpots(node, [&visit](const nlohmann::json& spot, const nlohmann::json& events) {
        for (const nlohmann::json& e : events) visit(spot, e);
    });
}

// Calls visit(package, viewId) for every room, close-up, item view and puzzle view of the content.
template <typename Visit>
void VisitTemplates(const Visit& visit) {
    for (const kuroha::RoomItem& room : kuroha::RoomItems::roomItems) visit("ab_kuroha_room", room.roomId);
    for (const kuroha::SpareItem& spare : kuroha::SpareItems::spareItems) visit("ab_kuroha_spare", spare.spareId);
    for (const kuroha::KeyItem& item : kuroha::KeyItems::keyItems) visit("ab_kuroha_item", item.keyId);
    for (const kuroha::GimmickItem& gimmick : kuroha::GimmickItems::gimmickItems) visit("ab_kuroha_gimmick", gimmick.gimmickId);
}

bool ChangesNothing(const std::string& eventType) {
    return eventType == "DISPLAY_MESSAGE" || eventType == "EVENT_NULL";
}

// One event of the content's layouts, as written in a template.
struct ContentEvent {
    std::string type, id, requirement;
    std::vector<std::string> locks;
    std::string itemView;  // the item whose view holds the event, or ""
};

// Every event of every room, close-up, item view and puzzle view, read from the templates: the
// scene builds only the current room and the open view of each dialog.
const std::vector<ContentEvent>& ContentEvents() {
    static std::vector<ContentEvent> events;
    static bool built = false;
    if (built) return events;
    built = true;
    auto add = [](const std::string& package, const std::string& viewId) {
        const std::string itemView = package == "ab_kuroha_item" ? viewId : std::string();
        VisitTemplateEvents(TemplateOf(package, viewId), [&itemView](const nlohmann::json&, const nlohmann::json& e) {
            ContentEvent event{e.value("eventType", std::string()), e.value("eventId", std::string()),
                               e.value("eventRequirementId", std::string()), {}, itemView};
            for (const nlohmann::json& lock : e.value("eventLockIdList", nlohmann::json::array())) {
                if (lock.is_string()) event.locks.push_back(lock.get<std::string>());
            }
            events.push_back(std::move(event));
        });
    };
    VisitTemplates(add);
    return events;
}

// The events that open each close-up and puzzle view, by the view's id, from the whole content.
using LockLists = std::vector<std::vector<std::string>>;
const std::map<std::string, LockLists>& Openers() {
    static std::map<std::string, LockLists> openers;
    static bool built = false;
    if (built) return openers;
    built = true;
    for (const ContentEvent& e : ContentEvents()) {
        if (e.type == "LOOK_SPARE" || e.type == "LOOK_GIMMICK") openers[e.id].push_back(e.locks);
    }
    return openers;
}

// Every event id of the content: a flag of that name marks the event spent.
const std::set<std::string>& EventIds() {
    static std::set<std::string> ids;
    static bool built = false;
    if (built) return ids;
    built = true;
    for (const ContentEvent& e : ContentEvents()) {
        if (!e.id.empty()) ids.insert(e.id);
    }
    return ids;
}

// The flags that bring a pick-up of an item the last door reads within reach: its locks, and the ids
// of the events before it on its spot (a spot runs its first event that is not spent).
const std::set<std::string>& EndingItemOpeners() {
    static std::set<std::string> flags;
    static bool built = false;
    if (built) return flags;
    built = true;
    VisitTemplates([](const std::string& package, const std::string& viewId) {
        VisitTemplateSpots(TemplateOf(package, viewId), [](const nlohmann::json&, const nlohmann::json& events) {
            std::vector<std::string> before;
            for (const nlohmann::json& e : events) {
                const std::string id = e.value("eventId", std::string());
                const bool endingItem = e.value("eventType", std::string()) == "GET_ITEM" &&
                                        std::find(kTrueEndingItems.begin(), kTrueEndingItems.end(), id) != kTrueEndingItems.end();
                if (endingItem) {
                    flags.insert(before.begin(), before.end());
                    for (const nlohmann::json& lock : e.value("eventLockIdList", nlohmann::json::array())) {
                        if (lock.is_string() && !lock.get<std::string>().empty()) flags.insert(lock.get<std::string>());
                    }
                }
                if (!id.empty()) before.push_back(id);
            }
        });
    });
    return flags;
}

}  // namespace

const std::vector<std::vector<std::string>>* OpenersOf(const std::string& viewId) {
    const auto& openers = Openers();
    const auto it = openers.find(viewId);
    return it == openers.end() ? nullptr : &it->second;
}

bool IsEventId(const std::string& flag) { return EventIds().count(flag) > 0; }

bool BringsEndingItemNear(const std::string& flag) { return EndingItemOpeners().count(flag) > 0; }

// The uses of items the content itself writes: events of an item's own view that change, take
// apart or combine it, and events anywhere that ask for an item by requirement.
const std::map<std::string, int>& ContentUses() {
    static std::map<std::string, int> uses;
    static bool built = false;
    if (built) return uses;
    built = true;
    for (const ContentEvent& e : ContentEvents()) {
        const bool changesView = e.type == "ITEM_CHANGE_SELF" || e.type == "ITEM_DISASSEMBLE" || e.type == "ITEM_SYNTHESIZE";
        if (changesView && !e.itemView.empty()) ++uses[e.itemView];
        if (!e.requirement.empty()) ++uses[e.requirement];
    }
    return uses;
}

// Whether an item's view has any event that can do more than show a description (combining,
// taking apart, turning the item into another). Most views only show the item: opening them can
// change nothing, so the search never opens them. An unreadable template counts as having one.
bool ItemViewCanAct(const std::string& itemId) {
    static std::map<std::string, bool> cache;
    auto [it, fresh] = cache.try_emplace(itemId, false);
    if (!fresh) return it->second;
    const nlohmann::json& view = TemplateOf("ab_kuroha_item", itemId);
    bool acts = view.is_null();
    VisitTemplateEvents(view, [&acts](const nlohmann::json&, const nlohmann::json& e) {
        acts = acts || !ChangesNothing(e.value("eventType", std::string()));
    });
    it->second = acts;
    return acts;
}

const CloseUpWork& WorkOf(const std::string& viewId) {
    static std::map<std::string, CloseUpWork> cache;
    auto [it, fresh] = cache.try_emplace(viewId);
    if (!fresh) return it->second;
    CloseUpWork& work = it->second;
    const nlohmann::json& view = TemplateOf("ab_kuroha_spare", viewId);
    work.unknown = view.is_null();
    VisitTemplateEvents(view, [&work, &viewId](const nlohmann::json& node, const nlohmann::json& e) {
        const std::string type = e.value("eventType", std::string());
        const std::string id = e.value("eventId", std::string());
        if (type == "OBJECT_ACTION" || ChangesNothing(type)) return;
        if (type == "KEY_EVENT" && !id.empty()) {
            work.keyEvents.push_back(id);
            return;
        }
        std::string picture;
        for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
            if (child.value("name", std::string()) != "Object") continue;
            for (const nlohmann::json& c : child.value("components", nlohmann::json::array())) {
                const std::string kind = c.value("type", std::string());
                if (kind == "Image" || kind == "SpriteRenderer") picture = c.value("sprite", std::string());
            }
        }
        // The picture's name without its state letter, as the game writes the place key.
        const char last = picture.empty() ? '\0' : picture.back();
        if ((last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z')) picture.pop_back();
        if (type == "GET_ITEM" && !picture.empty()) {
            work.placeKeys.push_back(viewId + " " + node.value("name", std::string()) + " Object " + picture);
        } else {
            work.unknown = true;
        }
    });
    return work;
}

}  // namespace solver
