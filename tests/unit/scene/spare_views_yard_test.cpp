// The shipped close-ups of the courtyard, the basement and the monitor room
// (content/templates/generated/spare/spare0NN.json) against what the spare dialog, the rebuild, the touch
// dispatcher and the key events expect of them: an interface view on the close-up layer with its
// background and spots, pictures the rebuild can read, touch areas inside the view, covers that
// hide what lies under them, and linked objects where the handlers look for them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/collider.h"
#include "platform/component_registry.h"
#include "puzzles/puzzle_components.h"
#include "platform/node.h"
#include "platform/sprite.h"
#include "platform/template_loader.h"
#include "platform/ui_image.h"
#include "scene/touch_event.h"
#include "unit/scene/shipped_templates_test_util.h"

namespace kuroha::test {
namespace {

// The ids are listed by hand and are not consecutive. A listed template that is absent fails the
// tests, which a scan of the folder could not notice; a new close-up of these rooms has to be
// added here to be covered.
const char* const kYardSpares[] = {"spare025", "spare026", "spare028", "spare029", "spare030", "spare031", "spare032",
                                   "spare033", "spare034", "spare035", "spare036", "spare038", "spare040", "spare041",
                                   "spare042", "spare043", "spare050", "spare052", "spare054", "spare055"};

// A node without an image gives an empty string, which equals no expected name and matches no
// prefix, so the caller's check fails cleanly.
std::string SpriteOf(const engine::Node& node) {
    const auto* image = node.GetComponent<engine::Image>();
    return image ? image->SpriteName() : std::string();
}

// A plain range test accepts any char value, without the cast that std::isdigit would need for
// negative ones.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A box in view pixels (y down from the view's top edge), from a spot's rectangle.
struct Box {
    // Since y runs downwards, top is the smaller number and bottom the larger one.
    float left, top, right, bottom;
    // Touching edges count as inside, with a slack for rounding. A box without width or height
    // works as a single point, which the cover test uses to probe pixels.
    bool Holds(const Box& other) const {
        constexpr float slack = 0.01f;
        return other.left >= left - slack && other.right <= right + slack && other.top >= top - slack &&
               other.bottom <= bottom + slack;
    }
    // The comparisons are strict, so neighbours that share just an edge do not overlap: for 0 to
    // 100 beside 100 to 200, 100 < 100 is false.
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// Places the spot by its offset from the centre of a 560 x 560 view, which is (280, 280), and
// turns y around because the interface counts it upwards. A spot at (-100, 50) with size 80 x 60
// has its centre at (180, 230) and covers 140 to 220 across and 200 to 260 down. The spot must
// have a rectangle.
Box SpotBox(const engine::Node& spot) {
    const engine::RectTransform* rect = spot.FindRect();
    const float cx = 280 + rect->anchoredPosition.x, cy = 280 - rect->anchoredPosition.y;
    return {cx - rect->sizeDelta.x / 2, cy - rect->sizeDelta.y / 2, cx + rect->sizeDelta.x / 2, cy + rect->sizeDelta.y / 2};
}

// The touch area in view pixels: the TouchPoint's collider, placed by its offset from the spot's centre.
Box TouchBox(const engine::Node& spot, const engine::Node& touchPoint) {
    // The collider's offset also counts y upwards, so it is subtracted. For a spot centred at
    // (180, 230), a 40 x 20 collider with offset (10, -5) is centred at (190, 235) and covers 170
    // to 210 across and 225 to 245 down. The touch point must have a box collider, so callers that
    // need to report its absence assert it first.
    const Box outer = SpotBox(spot);
    const engine::RectTransform* rect = touchPoint.FindRect();
    // A touch point without a rectangle is taken to sit on the spot's centre, and the collider's
    // own offset does the placing.
    const engine::Vec2 shift = rect ? engine::Vec2{rect->anchoredPosition.x, rect->anchoredPosition.y} : engine::Vec2{0, 0};
    const auto* collider = touchPoint.GetComponent<engine::BoxCollider2D>();
    const float cx = (outer.left + outer.right) / 2 + shift.x + collider->offset.x;
    const float cy = (outer.top + outer.bottom) / 2 - shift.y - collider->offset.y;
    return {cx - collider->size.x / 2, cy - collider->size.y / 2, cx + collider->size.x / 2, cy + collider->size.y / 2};
}

class SpareViewsYardTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Node> LoadView(const std::string& spareId) const { return templates.Load("spare", spareId); }

    // Looks among the direct children of EventArea. The result is null both when the area is
    // absent and when no spot has that name.
    static engine::Node* Spot(engine::Node& view, const std::string& name) {
        engine::Node* area = view.FindChild("EventArea");
        return area ? area->FindChild(name) : nullptr;
    }

    ShippedTemplates templates{ShippedTemplates::Components::CloseUps};
};

TEST_F(SpareViewsYardTest, EveryViewIsACloseUpOfTheSpareDialogWithItsBackgroundAndSpots) {
    for (const char* spareId : kYardSpares) {
        SCOPED_TRACE(spareId);
        std::unique_ptr<engine::Node> view = LoadView(spareId);
        ASSERT_NE(view, nullptr) << "missing or broken";
        EXPECT_EQ(view->Name(), spareId);
        EXPECT_EQ(view->Layer(), "SparePopup") << "touches in the spare dialog reach only this layer";
        ASSERT_TRUE(view->HasRect());
        // The box helpers above take 280 as the view's centre, so their results hold only while
        // the view keeps this size.
        EXPECT_EQ(view->FindRect()->sizeDelta.x, 560);
        EXPECT_EQ(view->FindRect()->sizeDelta.y, 560) << "the dialog's view slot is 560 x 560";
        engine::Node* background = view->FindChild("Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(SpriteOf(*background), std::string("kuroha_") + spareId);
        ASSERT_NE(view->FindChild("EventArea"), nullptr) << "the rebuild reads the spots under EventArea";
    }
}

// The rebuild takes a close-up object's base name by dropping its state letter and looks its rules
// up by that id; items keep their whole name, which is also the place key that hides the same item
// in the room behind the close-up.
TEST_F(SpareViewsYardTest, SpotPicturesAreImagesNamedTheWayTheRebuildAndThePickUpReadThem) {
    for (const char* spareId : kYardSpares) {
        SCOPED_TRACE(spareId);
        std::unique_ptr<engine::Node> view = LoadView(spareId);
        ASSERT_NE(view, nullptr);
        engine::Node* area = view->FindChild("EventArea");
        // Spots are looked up by name, and with two of the same name a lookup could not tell them
        // apart. The set is new for each view, so different views may reuse Event1.
        std::set<std::string> names;
        for (std::size_t i = 0; i < area->ChildCount(); ++i) {
            engine::Node& spot = *area->Child(i);
            SCOPED_TRACE(spot.Name());
            EXPECT_TRUE(spot.Name().starts_with("Event"));
            EXPECT_TRUE(names.insert(spot.Name()).second) << "spot names are unique in a view";
            EXPECT_TRUE(spot.HasRect()) << "the dispatcher takes the nearest rectangle node above a touch area as the spot";
            engine::Node* object = spot.FindChild("Object");
            ASSERT_NE(object, nullptr);
            const std::string sprite = SpriteOf(*object);
            // This stops the spot's check when the name has neither prefix. After it the name is
            // long enough for the reads of its last two characters below.
            ASSERT_TRUE(sprite.starts_with("kuroha_object") || sprite.starts_with("kuroha_item")) << sprite;
            if (sprite.starts_with("kuroha_object")) {
                // Together the two checks ask for one character after the number:
                // kuroha_object012a passes, kuroha_object012 fails the first and
                // kuroha_object012ab fails the second.
                EXPECT_FALSE(IsDigit(sprite.back())) << sprite << ": close-up objects carry a state letter";
                EXPECT_TRUE(IsDigit(sprite[sprite.size() - 2])) << sprite;
            } else {
                EXPECT_TRUE(IsDigit(sprite.back())) << sprite << ": item pictures end in a digit";
            }
            const auto* touch = spot.GetComponent<TouchEvent>();
            if (!touch) continue;
            for (const EventItem& event : touch->eventItemList) {
                // The ids of other events do not name the picture, so they are not compared with
                // it.
                if (event.eventType != EventType::GET_ITEM) continue;
                EXPECT_EQ(sprite, "kuroha_" + event.eventId) << "the item taken is the item shown";
            }
        }
    }
}

TEST_F(SpareViewsYardTest, EverySpotWithEventsHasATouchAreaInsideTheView) {
    for (const char* spareId : kYardSpares) {
        SCOPED_TRACE(spareId);
        std::unique_ptr<engine::Node> view = LoadView(spareId);
        ASSERT_NE(view, nullptr);
        engine::Node* area = view->FindChild("EventArea");
        for (std::size_t i = 0; i < area->ChildCount(); ++i) {
            engine::Node& spot = *area->Child(i);
            SCOPED_TRACE(spot.Name());
            engine::Node* touchPoint = spot.FindChild("TouchPoint");
            const auto* touch = spot.GetComponent<TouchEvent>();
            // Touch point and events come as a pair: a spot has both or neither.
            if (!touch) {
                EXPECT_EQ(touchPoint, nullptr) << "a touch area without events would swallow touches meant for the spot below";
                continue;
            }
            // A component with an empty list would take the touch and do nothing.
            EXPECT_FALSE(touch->eventItemList.empty());
            ASSERT_NE(touchPoint, nullptr);
            ASSERT_NE(touchPoint->GetComponent<engine::BoxCollider2D>(), nullptr);
            EXPECT_FALSE(touchPoint->HasRect())
                << "a rectangle on the touch area would make it the spot, and the key events would find no picture";
            EXPECT_EQ(touchPoint->Layer(), "SparePopup");
            // The first box is the whole view in its own pixels. The bare collider is compared, so
            // a large touch area on a spot near the edge fails even if its picture fits.
            EXPECT_TRUE((Box{0, 0, 560, 560}).Holds(TouchBox(spot, *touchPoint)));
        }
    }
}

// "A over B": the cover comes later among the spots (drawn above, hit first), holds the picture it
// hides, and only such pairs share touch areas.
struct Cover {
    // One hidden spot and the spots that lie over it. Two tests share these rows: one checks that
    // the picture is really hidden, the other allows the touch areas of the pair to overlap.
    const char* spareId;
    std::vector<std::string> over;  // together they hide the spot below
    std::string under;
};
// In spare038 two covers hide Event3 together, so neither has to be large enough alone. A close-up
// with two separate pairs, such as spare036, has a row for each.
const Cover kCovers[] = {
    {"spare025", {"Event1"}, "Event2"}, {"spare026", {"Event1"}, "Event2"}, {"spare029", {"Event1"}, "Event2"},
    {"spare032", {"Event1"}, "Event2"}, {"spare033", {"Event1"}, "Event2"}, {"spare036", {"Event1"}, "Event5"},
    {"spare036", {"Event2"}, "Event6"}, {"spare038", {"Event1", "Event2"}, "Event3"},
};

TEST_F(SpareViewsYardTest, CoversAreDrawnAboveWhatTheyHideAndHideItWhole) {
    for (const Cover& cover : kCovers) {
        SCOPED_TRACE(std::string(cover.spareId) + " " + cover.under);
        std::unique_ptr<engine::Node> view = LoadView(cover.spareId);
        ASSERT_NE(view, nullptr);
        engine::Node* under = Spot(*view, cover.under);
        ASSERT_NE(under, nullptr);
        const Box hidden = SpotBox(*under);
        std::vector<Box> covers;
        for (const std::string& name : cover.over) {
            engine::Node* over = Spot(*view, name);
            ASSERT_NE(over, nullptr) << name;
            // Siblings are drawn in order, so the cover needs the higher index to lie on top.
            EXPECT_GT(over->SiblingIndex(), under->SiblingIndex()) << name << " must be drawn above";
            covers.push_back(SpotBox(*over));
        }
        // Every pixel of the hidden picture lies under some cover.
        for (float x = hidden.left + 0.5f; x < hidden.right; x += 1) {
            for (float y = hidden.top + 0.5f; y < hidden.bottom; y += 1) {
                bool covered = false;
                for (const Box& c : covers) covered = covered || c.Holds({x, y, x, y});
                ASSERT_TRUE(covered) << "shows at " << x << ", " << y;
            }
        }
    }
}

TEST_F(SpareViewsYardTest, OnlyCoversAndWhatTheyHideShareATouchArea) {
    for (const char* spareId : kYardSpares) {
        SCOPED_TRACE(spareId);
        std::unique_ptr<engine::Node> view = LoadView(spareId);
        ASSERT_NE(view, nullptr);
        engine::Node* area = view->FindChild("EventArea");
        // Spots without a touch point cannot take a touch and are left out. The names are kept
        // next to the boxes to look up the pair and to name it in a failure.
        std::vector<std::pair<std::string, Box>> touches;
        for (std::size_t i = 0; i < area->ChildCount(); ++i) {
            engine::Node& spot = *area->Child(i);
            if (engine::Node* touchPoint = spot.FindChild("TouchPoint")) touches.emplace_back(spot.Name(), TouchBox(spot, *touchPoint));
        }
        // True when a row for this view names the two spots as cover and hidden, in either order,
        // so the caller need not know which one is on top. Two covers of the same spot are not a
        // pair: Event1 and Event2 of spare038 may not overlap each other.
        auto paired = [&](const std::string& a, const std::string& b) {
            for (const Cover& cover : kCovers) {
                // Making a string compares the characters; two const char pointers would compare
                // addresses.
                if (std::string(cover.spareId) != spareId) continue;
                for (const std::string& over : cover.over) {
                    if ((over == a && cover.under == b) || (over == b && cover.under == a)) return true;
                }
            }
            return false;
        };
        for (std::size_t i = 0; i < touches.size(); ++i) {
            // Starting after i visits each pair once and keeps a spot from being compared with
            // itself.
            for (std::size_t j = i + 1; j < touches.size(); ++j) {
                if (!touches[i].second.Overlaps(touches[j].second)) continue;
                EXPECT_TRUE(paired(touches[i].first, touches[j].first)) << touches[i].first << " and " << touches[j].first;
            }
        }
    }
}

// The locked doors fade "the node two levels above linked 1", which must be the door's spot; the
// graves' handlers fade other spots' pictures; the tap's lid hides itself when its puzzle is solved.
struct Link {
    // One event and the nodes its links must point to. The paths are listed in order, so the first
    // belongs to linked object 1, and there can be three at most because an event has three links.
    const char* spareId;
    const char* spot;
    const char* eventId;
    std::vector<std::string> linked;  // paths from the view's EventArea
    bool door = false;                // a locked door: linked 1 is a child of the door's picture
};
// In spare036 the links of Event3 and Event4 lead to other spots, while the remaining rows stay
// within their own spot. The two door rows name a child of the picture, so that two steps up
// arrive at the spot.
const Link kLinks[] = {
    {"spare025", "Event1", "gimmick009", {"Event1/Object"}},
    {"spare036", "Event3", "ke032", {"Event5/Object", "Event6/Object", "Event7/Object"}},
    {"spare036", "Event4", "ke033", {"Event8/Object"}},
    {"spare040", "Event1", "ke038", {"Event1/Object/Lock"}, true},
    {"spare055", "Event1", "ke042", {"Event1/Object/Keyhole"}, true},
};

TEST_F(SpareViewsYardTest, LinkedObjectsAreThePicturesTheHandlersChange) {
    for (const Link& link : kLinks) {
        SCOPED_TRACE(std::string(link.spareId) + " " + link.eventId);
        std::unique_ptr<engine::Node> view = LoadView(link.spareId);
        ASSERT_NE(view, nullptr);
        engine::Node* spot = Spot(*view, link.spot);
        ASSERT_NE(spot, nullptr);
        const auto* touch = spot->GetComponent<TouchEvent>();
        ASSERT_NE(touch, nullptr);
        // The pointer leads into the component's own list, so it is valid while the view lives. It
        // stays null if the spot has no event with this id.
        const EventItem* event = nullptr;
        for (const EventItem& e : touch->eventItemList) {
            if (e.eventId == link.eventId) event = &e;
        }
        ASSERT_NE(event, nullptr);
        const engine::Handle<engine::Node> linked[] = {event->eventLinkedObject1, event->eventLinkedObject2,
                                                       event->eventLinkedObject3};
        engine::Node* area = view->FindChild("EventArea");
        for (std::size_t i = 0; i < 3; ++i) {
            // Links beyond the listed paths must be empty. The row for ke033 lists one path, so
            // linked 2 and 3 have to be null; a stray link there could let a handler change a
            // picture it should leave alone.
            if (i >= link.linked.size()) {
                EXPECT_EQ(linked[i].Get(), nullptr);
                continue;
            }
            // Nodes are compared by identity, not by name. This matters because nearly every spot
            // has a child called Object, and a link to the wrong one would look right by name.
            EXPECT_EQ(linked[i].Get(), area->Find(link.linked[i])) << link.linked[i];
        }
        if (link.door) {
            ASSERT_NE(linked[0].Get(), nullptr);
            // For Event1/Object/Lock the first parent is Object and the second is Event1, the spot
            // that the door handler fades.
            EXPECT_EQ(linked[0].Get()->Parent()->Parent(), spot) << "two levels above linked 1 is the door's spot";
        }
    }
}

}  // namespace
}  // namespace kuroha::test
