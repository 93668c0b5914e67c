// The touch-target check: small views where a target is too small, two live targets crowd each
// other, or the rule does not apply (a spot under a cover, spots never live together, an accepted
// exception); and the shipped content passes with its exceptions list.
#include "packer/target_check.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/file_io.h"

namespace kuroha::packer {
namespace {

// A spot of a close-up view: its centre, its touch area (canvas pixels = design pixels) and events.
std::string Spot(const std::string& name, int x, int y, int w, int h, const std::string& events = R"({"eventType": "DISPLAY_MESSAGE"})") {
    const std::string size = "[" + std::to_string(w) + ", " + std::to_string(h) + "]";
    return R"({"name": ")" + name + R"(", "rect": {"position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "size": )" + size + R"(}, "components": [{"type": "TouchEvent", "eventItemList": [)" + events +
           R"(]}], "children": [{"name": "TouchPoint", "components": [{"type": "BoxCollider2D", "size": )" + size + "}]}]}";
}

std::string CloseUp(const std::string& spots) {
    return R"({"name": "spare900", "layer": "SparePopup", "rect": {"size": [560, 560]}, "children": [
        {"name": "EventArea", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [)" +
           spots + "]}]}";
}

std::string Key(const std::string& id, const std::string& lock = "") {
    return R"({"eventType": "KEY_EVENT", "eventId": ")" + id + "\"" +
           (lock.empty() ? std::string() : R"(, "eventLockIdList": [")" + lock + "\"]") + "}";
}

TargetCheckResult Check(const std::string& view, const std::string& exceptions = "") {
    TargetCheckInput input;
    input.files = {{"spare/spare900.json", "spare", "spare900", view}};
    input.exceptionsShownPath = "exceptions.txt";
    input.exceptionsText = exceptions;
    return CheckTouchTargets(input);
}

TEST(TouchTargetCheck, NamesEveryTargetThatFallsShortAndPassesTheRest) {
    struct Case {
        const char* name;
        std::string spots;
        std::string exceptions;
        std::vector<std::string> faults;
    };
    const std::string at = "spare/spare900.json: spare900/EventArea/";
    const std::vector<Case> cases = {
        {"two roomy spots far apart", Spot("Event1", -150, 0, 88, 88) + "," + Spot("Event2", 150, 0, 120, 90), "", {}},
        {"a narrow spot", Spot("Event1", 0, 0, 87, 120), "", {at + "Event1: touch area 87 x 120 px, below 88 x 88"}},
        {"a low spot", Spot("Event1", 0, 0, 200, 40), "", {at + "Event1: touch area 200 x 40 px, below 88 x 88"}},
        {"two live spots 4 px apart", Spot("Event1", -46, 0, 88, 88) + "," + Spot("Event2", 46, 0, 88, 88), "",
         {at + "Event1: 4 px from spare900/EventArea/Event2, both pressable at once (keep 8 px apart)"}},
        {"two live spots 8 px apart", Spot("Event1", -48, 0, 88, 88) + "," + Spot("Event2", 48, 0, 88, 88), "", {}},
        // The later spot is hit first; the earlier one wholly under it is a cover's contents, pressable
        // once the cover's key event has lifted it.
        {"a spot under a cover", Spot("Event1", 0, 0, 100, 100) + "," + Spot("Event2", 0, 0, 200, 200, Key("ke001")), "", {}},

        // The other way round the small spot sits on top of the large one: a thumb aiming at it
        // may press the one around it.
        {"a spot on top of another", Spot("Event1", 0, 0, 200, 200) + "," + Spot("Event2", 0, 0, 100, 100), "",
         {at + "Event1: overlaps spare900/EventArea/Event2, both pressable at once (keep 8 px apart)"}},
        // ke001 lifts the lid and unlocks what lies under it: never live together.
        {"spots of two flag states", Spot("Event1", -40, 0, 100, 100, Key("ke001")) + "," +
             Spot("Event2", 40, 0, 100, 100, Key("ke002", "ke001")), "", {}},
        // ke003 is run only once ke001 is set, so a spot live before ke001 and one live after ke003
        // never meet either.
        {"a key event implies its lock", Spot("Event1", -40, 0, 100, 100, Key("ke001")) + "," +
             Spot("Event2", 200, 0, 100, 100, Key("ke003", "ke001")) + "," + Spot("Event3", 40, 0, 100, 100, Key("ke004", "ke003")),
         "", {}},
        {"spots live together by flags", Spot("Event1", -40, 0, 100, 100, Key("ke001")) + "," +
             Spot("Event2", 40, 0, 100, 100, Key("ke002")), "",
         {at + "Event1: overlaps spare900/EventArea/Event2, both pressable at once (keep 8 px apart)"}},
        {"an accepted exception", Spot("Event1", 0, 0, 40, 40), "# why\nspare900/EventArea/Event1: drawn that small\n", {}},
        {"an exception over a whole view", Spot("Event1", 0, 0, 40, 40) + "," + Spot("Event2", 30, 0, 40, 40),
         "spare900: redrawn separately\n", {}},
        {"an exception without a reason", Spot("Event1", 0, 0, 88, 88), "spare900/EventArea/Event1\n",
         {"exceptions.txt: line 1: write the place, a colon and the reason the layout cannot hold the rule"}},
        {"a stale exception", Spot("Event1", 0, 0, 88, 88), "spare900/EventArea/Event7: gone\n",
         {"exceptions.txt: line 1: \"spare900/EventArea/Event7\" is no touch target of the content (remove the line)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Check(CloseUp(c.spots), c.exceptions).faults, c.faults);
    }
}

// A spot made of two boxes reads as one target: its boxes may touch each other.
TEST(TouchTargetCheck, TheBoxesOfOneSpotAreOneTarget) {
    const std::string spot = R"({"name": "Event1", "rect": {"size": [88, 88]},
        "components": [{"type": "TouchEvent", "eventItemList": [{"eventType": "DISPLAY_MESSAGE"}]}],
        "children": [{"name": "TouchPoint", "components": [{"type": "BoxCollider2D", "size": [88, 88]},
                                                            {"type": "BoxCollider2D", "size": [88, 88], "offset": [88, 0]}]}]})";
    const TargetCheckResult result = Check(CloseUp(spot));
    EXPECT_TRUE(result.faults.empty());
    ASSERT_EQ(result.targets.size(), 2u);
    EXPECT_FLOAT_EQ(result.targets[1].left - result.targets[0].left, 88.0f);
}

// Room layouts are in world units: 0.6597 units are 88 design pixels.
TEST(TouchTargetCheck, RoomSpotsAreMeasuredInDesignPixels) {
    const std::string room = R"({"name": "bg_t", "layer": "MainRoom", "children": [{"name": "bg_t", "children": [
        {"name": "EventArea", "children": [{"name": "Event1", "rect": {"size": [0.6597, 0.5]},
          "components": [{"type": "TouchEvent", "eventItemList": [{"eventType": "DISPLAY_MESSAGE"}]}],
          "children": [{"name": "TouchPoint", "components": [{"type": "BoxCollider2D", "size": [0.6597, 0.5]}]}]}]}]}]})";
    TargetCheckInput input;
    input.files = {{"room/bg_t.json", "room", "bg_t", room}};
    const TargetCheckResult result = CheckTouchTargets(input);
    EXPECT_EQ(result.faults, std::vector<std::string>{"room/bg_t.json: bg_t/bg_t/EventArea/Event1: touch area 88 x 67 px, below 88 x 88"});
}

// A button never goes away, so a button wholly under another is never pressed: no cover.
TEST(TouchTargetCheck, AButtonUnderAButtonIsAFault) {
    const std::string scene = R"({"name": "Game", "children": [{"name": "UI", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Header", "rect": {"size": [750, 130]}, "children": [
          {"name": "Small", "rect": {"size": [88, 88]}, "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "Large", "rect": {"size": [120, 120]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";
    TargetCheckInput input;
    input.files = {{"Scenes/Game.json", "Scenes", "Game", scene}};
    EXPECT_EQ(CheckTouchTargets(input).faults,
              std::vector<std::string>{"Scenes/Game.json: Game/UI/Header/Small: overlaps Game/UI/Header/Large, both pressable at once (keep 8 px apart)"});
}

// What a scroll view clips cannot be pressed where it stands: the second slot lies beyond the
// viewport, under the arrow beside it, and only the part inside counts (nothing, here).
TEST(TouchTargetCheck, SlotsOutsideTheirViewportAreNotTargets) {
    const std::string scene = R"({"name": "Game", "children": [{"name": "UI", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Header", "rect": {"size": [750, 130]}, "children": [
          {"name": "Arrow", "rect": {"position": [150, 0], "size": [88, 88]}, "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "List", "rect": {"size": [96, 96]}, "components": [{"type": "ScrollView", "content": "Content"}], "children": [
            {"name": "Content", "rect": {"size": [96, 96]}, "children": [
              {"name": "Slot0", "rect": {"size": [96, 96]}, "components": [{"type": "Image"}, {"type": "Button"}]},
              {"name": "Slot1", "rect": {"position": [104, 0], "size": [96, 96]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]}]}]})";
    TargetCheckInput input;
    input.files = {{"Scenes/Game.json", "Scenes", "Game", scene}};
    const TargetCheckResult result = CheckTouchTargets(input);
    EXPECT_TRUE(result.faults.empty()) << result.faults.front();
    EXPECT_EQ(result.targets.size(), 2u);  // the arrow and the slot in view
}

// Interface buttons count whatever they are, and only buttons of one area compete.
TEST(TouchTargetCheck, SceneButtonsCompeteWithinTheirArea) {
    const std::string scene = R"({"name": "Game", "children": [{"name": "UI", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Footer", "rect": {"size": [750, 130]}, "children": [
          {"name": "Left", "rect": {"position": [-50, 0], "size": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "Right", "rect": {"position": [40, 0], "size": [88, 88]}, "components": [{"type": "Image"}, {"type": "Button"}]}]},
        {"name": "Header", "rect": {"size": [750, 130]}, "children": [
          {"name": "Hint", "rect": {"position": [-50, 0], "size": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";
    TargetCheckInput input;
    input.files = {{"Scenes/Game.json", "Scenes", "Game", scene}};
    EXPECT_EQ(CheckTouchTargets(input).faults,
              std::vector<std::string>{"Scenes/Game.json: Game/UI/Footer/Left: overlaps Game/UI/Footer/Right, both pressable at once (keep 8 px apart)"});
}

// The shipped content, read whole, passes with the exceptions it lists.
TEST(TouchTargetCheck, ShippedContentPasses) {
    const std::filesystem::path root = KUROHA_SOURCE_DIR;
    TargetCheckInput input;
    input.exceptionsShownPath = "content/touch_target_exceptions.txt";
    input.exceptionsText = engine::ReadFile((root / input.exceptionsShownPath).string()).value_or("");
    for (const char* folder : {"content/templates/generated/room", "content/templates/generated/spare",
                               "content/templates/generated/gimmick", "content/templates/generated/item",
                               "resources/Scenes"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            input.files.push_back({entry.path().lexically_relative(root).generic_string(), TargetFolderOf(entry.path().string()),
                                   entry.path().stem().string(), engine::ReadFile(entry.path().string()).value_or("")});
        }
    }
    const TargetCheckResult result = CheckTouchTargets(input);
    for (const std::string& fault : result.faults) ADD_FAILURE() << fault;
    EXPECT_GT(result.targets.size(), 200u);
}

}  // namespace
}  // namespace kuroha::packer
