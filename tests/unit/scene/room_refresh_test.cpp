// Room content refresh: place keys, state letters, related pictures and the fixed visibility rules
// of the story objects, on small views built in the test.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"
#include "scene/room_exception_rules.h"
#include "unit/scene/room_test_fixture.h"

namespace kuroha::test {
namespace {

// A sprite with a name and no picture data. That is enough for most tests here, because the place
// key and the rule lookup are both built from the sprite's name.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// The tests share one pattern: build a view with spots and pictures, set flags on the game, call
// RefreshItemAndObjectInRoom and look at the result. A picture can change in three separate ways:
// its node is switched off, its colour turns transparent, or its sprite is swapped.
class RoomRefreshTest : public RoomSceneTest {
protected:
    // A view "viewName" with an EventArea; spots are added by the helpers below.
    engine::Node* MakeView(const std::string& viewName) {
        // The helpers below work on the view made last. An earlier view is not removed here, so a
        // test that builds several in turn destroys each one itself.
        view = eng->CreateNode(viewName, roomsNode);
        view->CreateChild("EventArea");
        return view;
    }
    // Needs MakeView first, since the spot is hung under the current view's EventArea.
    engine::Node* AddSpot(const std::string& spotName) { return view->FindChild("EventArea")->CreateChild(spotName); }
    // A picture child drawn by a sprite component (room views) or a UI image (close-up views).
    engine::Node* AddPicture(engine::Node* spot, const std::string& pictureName, const std::string& sprite,
                             bool uiImage = false, float alpha = 1.0f) {
        // The node's name, Object or Item, becomes part of the place key. An alpha between 0 and 1
        // serves as a marker: a rule that applies writes 0 or 1, so a value such as 0.25 still in
        // place shows that none did.
        engine::Node* picture = spot->CreateChild(pictureName);
        if (uiImage) {
            auto* image = picture->AddComponent<engine::Image>();
            image->sprite = NamedSprite(sprite);
            image->color.a = alpha;
        } else {
            auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
            renderer->sprite = NamedSprite(sprite);
            renderer->color.a = alpha;
        }
        return picture;
    }
    // A bare node is enough, as these tests look at nothing but whether it is active.
    engine::Node* AddTouchPoint(engine::Node* spot) { return spot->CreateChild("TouchPoint"); }

    // Looks for the sprite component before the image, the same preference
    // ChangeColorForImageAndSprite has. The picture must carry one of the two.
    static float Alpha(const engine::Node* picture) {
        if (const auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) return renderer->color.a;
        return picture->GetComponent<engine::Image>()->color.a;
    }
    static std::string SpriteName(const engine::Node* picture) {
        if (const auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) return renderer->SpriteName();
        return picture->GetComponent<engine::Image>()->SpriteName();
    }

    // Sets flags and clears none, so repeated calls within a test add up.
    void Flags(std::initializer_list<const char*> keys) {
        for (const char* key : keys) game->SetFlag(key, true);
    }

    engine::Node* view = nullptr;
};

TEST_F(RoomRefreshTest, ATakenItemsPictureIsDeactivatedByItsPlaceKeyAndComesBackWithout) {
    MakeView("bg_game01_03a");
    engine::Node* item = AddPicture(AddSpot("Event4"), "Item", "kuroha_item019");
    // A place key is the view, the spot, the picture node's name and the sprite name, joined by
    // single spaces.
    game->SetFlag("bg_game01_03a Event4 Item kuroha_item019", true);
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_FALSE(item->IsActiveSelf());

    // Clearing the key brings the picture back, so the active state is worked out anew at each
    // refresh and not just switched off once.
    game->SetFlag("bg_game01_03a Event4 Item kuroha_item019", false);
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_TRUE(item->IsActiveSelf());
}

// Taking an item from a room spot writes the place key of its "Object"; the spot's picture and
// its touch area go, and rebuilding again never brings the touch area back.
TEST_F(RoomRefreshTest, ATakenObjectAndItsTouchPointStayDeactivatedAcrossRebuilds) {
    MakeView("bg_game01_01");
    engine::Node* spot = AddSpot("Event4");
    engine::Node* object = AddPicture(spot, "Object", "kuroha_item002");
    engine::Node* touchPoint = AddTouchPoint(spot);
    game->SetFlag("bg_game01_01 Event4 Object kuroha_item002", true);
    // The second turn starts with the object already inactive and must leave both nodes as they
    // are.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        SCOPED_TRACE(rebuild);
        game->RefreshItemAndObjectInRoom(view);
        EXPECT_FALSE(object->IsActiveSelf());
        EXPECT_FALSE(touchPoint->IsActiveSelf());
    }
    game->SetFlag("bg_game01_01 Event4 Object kuroha_item002", false);
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_FALSE(touchPoint->IsActiveSelf()) << "a touch area is never reactivated by a rebuild";
}

TEST_F(RoomRefreshTest, TheStateLetterIsLeftOutOfThePlaceKeyAndTheRuleLookup) {
    MakeView("bg_game01_01");
    engine::Node* spot = AddSpot("Event1");
    engine::Node* cover = AddPicture(spot, "Object", "kuroha_object009a");
    // The rule for object009 is "!ke001", so with no flag set the cover is visible; finding that
    // rule at all requires dropping the a from object009a.
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_EQ(Alpha(cover), 1.0f);

    Flags({"ke001"});
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_EQ(Alpha(cover), 0.0f) << "the rule of object009 applies";
    EXPECT_TRUE(cover->IsActiveSelf()) << "visibility is the colour, the node stays";

    // The key is written without the state letter although the sprite is still kuroha_object009a.
    // It works on the node's active state, separately from the rule, which has already made the
    // colour transparent.
    game->SetFlag("bg_game01_01 Event1 Object kuroha_object009", true);
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_FALSE(cover->IsActiveSelf());
}

TEST_F(RoomRefreshTest, PicturesWithoutANameAndViewsWithoutEventAreaAreLeftAlone) {
    MakeView("bg_game01_01");
    engine::Node* spot = AddSpot("Event1");
    engine::Node* bare = spot->CreateChild("Object");
    // Both nodes start inactive because a refresh activates a picture whose place key is not set;
    // if they stay inactive, they were passed over.
    bare->SetActive(false);
    engine::Node* unnamed = AddPicture(spot, "Item", "");
    unnamed->SetActive(false);
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_FALSE(bare->IsActiveSelf());
    EXPECT_FALSE(unnamed->IsActiveSelf());

    engine::Node* plain = eng->CreateNode("bg_game01_02", roomsNode);
    // In this view object013 is visible when "ke018 !gimmick008" holds. With no flags set the rule
    // would turn the alpha to 0, so an alpha still at 1 shows that a picture outside an EventArea
    // is not reached.
    engine::Node* loose = AddPicture(plain, "Object", "kuroha_object013");
    game->RefreshItemAndObjectInRoom(plain);
    // A null view is accepted and does nothing.
    game->RefreshItemAndObjectInRoom(nullptr);
    EXPECT_EQ(Alpha(loose), 1.0f);
}

TEST_F(RoomRefreshTest, AChangedObjectShowsItsRelatedPictureWithItsStateLetterAndStaysActive) {
    struct Case {
        const char* templateSprite;
        bool uiImage;
        const char* shown;
        engine::Vec2 pivot;
        float pixelsPerUnit;
    };
    // The new sprite's pivot and scale depend on the component that draws it: centred at 133.4
    // pixels per unit for a sprite component, corner pivot at 100 for a UI image. The second case
    // also shows the state letter carried over, from object901a to object902a.
    const Case cases[] = {
        {"kuroha_object901", false, "kuroha_object902", {0.5f, 0.5f}, 133.4f},
        {"kuroha_object901a", true, "kuroha_object902a", {0.0f, 0.0f}, 100.0f},
    };
    test_util::ZipWriter sprites;
    sprites.Add("kuroha_object902.png", test_util::MakePng(8, 4));
    sprites.Add("kuroha_object902a.png", test_util::MakePng(4, 2));
    // Whatever is loaded under this name goes first, so that the pictures come from the package
    // written here.
    engine::GetPackageRegistry().Unload("ab_kuroha_sprite", false);
    const std::string path = folder.File("Android/ab_kuroha_sprite");
    ASSERT_TRUE(test_util::WriteBytes(path, sprites.Finish()));
    ASSERT_TRUE(engine::GetPackageRegistry().LoadFromFile(path));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateSprite);
        MakeView("spare901");
        engine::Node* object = AddPicture(AddSpot("Event1"), "Object", c.templateSprite, c.uiImage);
        game->RefreshItemAndObjectInRoom(view);
        EXPECT_EQ(SpriteName(object), c.templateSprite) << "no place key, no change";

        // One key serves both cases, because the letter of kuroha_object901a is left out of it.
        // For an object with a related picture the key swaps the sprite where it would otherwise
        // deactivate the node.
        game->SetFlag("spare901 Event1 Object kuroha_object901", true);
        game->RefreshItemAndObjectInRoom(view);
        EXPECT_EQ(SpriteName(object), c.shown);
        EXPECT_TRUE(object->IsActiveSelf());
        const engine::Sprite* sprite = c.uiImage ? object->GetComponent<engine::Image>()->sprite.get()
                                                 : object->GetComponent<engine::SpriteRenderer>()->sprite.get();
        ASSERT_TRUE(sprite && sprite->texture);
        // The sprite must cover its whole texture: 8 by 4 pixels in the first case, 4 by 2 in the
        // second.
        EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, static_cast<float>(sprite->texture->Width()),
                                              static_cast<float>(sprite->texture->Height())}));
        EXPECT_EQ(sprite->pivot, c.pivot);
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, c.pixelsPerUnit);
        // The next case builds another view with the same name and first expects no change, so the
        // old view must be gone and the flag cleared by then.
        view->Destroy();
        eng->Step();
        game->SetFlag("spare901 Event1 Object kuroha_object901", false);
    }
}

TEST_F(RoomRefreshTest, ARelatedPictureMissingFromTheSpritePackageKeepsTheOldPicture) {
    // The related object stands in the fourth tab-separated column. The row points to object903,
    // for which the sprite package has no picture.
    ObjectItems::Load("object901\t\t\tobject903\n");
    MakeView("bg_game01_01");
    engine::Node* object = AddPicture(AddSpot("Event1"), "Object", "kuroha_object901");
    game->SetFlag("bg_game01_01 Event1 Object kuroha_object901", true);
    // Must exist before the refresh to catch the message it logs.
    engine::LogCapture log;
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_EQ(SpriteName(object), "kuroha_object901");
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_TRUE(log.Contains("RoomRefresh: [kuroha_object903] no such picture in ab_kuroha_sprite; the old picture stays"))
        << log.Joined();
}

TEST_F(RoomRefreshTest, TheTwoCandlesOfTheFirstRoomAreToldApartByTheirSpot) {
    MakeView("bg_game01_01");
    engine::Node* left = AddPicture(AddSpot("Event6"), "Object", "kuroha_object006");
    engine::Node* right = AddPicture(AddSpot("Event8"), "Object", "kuroha_object006");
    engine::Node* elsewhere = AddPicture(AddSpot("Event9"), "Object", "kuroha_object006", false, 0.5f);
    struct Case {
        std::vector<const char*> flags;
        float left, right;
    };
    // Flags are not cleared between cases, so each list contains the one before it. The left
    // candle, at Event6, follows "ke002 !ke003" and the right one, at Event8, "!ke004". With ke002
    // alone both show; adding ke003 hides the left, and adding ke004 hides the right as well.
    const Case cases[] = {
        {{}, 0, 1},
        {{"ke002"}, 1, 1},
        {{"ke002", "ke003"}, 0, 1},
        {{"ke002", "ke003", "ke004"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.size());
        for (const char* flag : c.flags) game->SetFlag(flag, true);
        game->RefreshItemAndObjectInRoom(view);
        EXPECT_EQ(Alpha(left), c.left);
        EXPECT_EQ(Alpha(right), c.right);
        EXPECT_EQ(Alpha(elsewhere), 0.5f) << "a spot no rule names keeps its colour";
    }
}

TEST_F(RoomRefreshTest, TheEntranceSensorsAreToldApartByTheirSpot) {
    MakeView("bg_game01_05");
    engine::Node* rightSensor = AddPicture(AddSpot("Event3"), "Object", "kuroha_object071");
    engine::Node* leftSensor = AddPicture(AddSpot("Event4"), "Object", "kuroha_object071");
    struct Case {
        std::vector<const char*> flags;
        float left, right;
    };
    // The left sensor, at Event4, hides when ke018, ke019 and ke019A are all set; the right one,
    // at Event3, when ke018, ke020 and ke020B are. The first case has two of the left sensor's
    // three flags, which is not enough to hide it. The lists grow from case to case because flags
    // stay set.
    const Case cases[] = {
        {{"ke018", "ke019"}, 1, 1},
        {{"ke018", "ke019", "ke019A"}, 0, 1},
        {{"ke018", "ke019", "ke019A", "ke020", "ke020B"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.size());
        for (const char* flag : c.flags) game->SetFlag(flag, true);
        game->RefreshItemAndObjectInRoom(view);
        EXPECT_EQ(Alpha(leftSensor), c.left);
        EXPECT_EQ(Alpha(rightSensor), c.right);
    }
}

// Once the shutter is open the beam no longer reaches the mirror, but the mirror on its bracket
// stays where the player turned it.
TEST_F(RoomRefreshTest, TheMirrorStaysAfterTheShutterOpensWhileItsBeamGoes) {
    MakeView("bg_game01_04");
    engine::Node* beam = AddPicture(AddSpot("Event5"), "Object", "kuroha_object045");
    engine::Node* mirror = AddPicture(AddSpot("Event8"), "Object", "kuroha_object048");
    Flags({"ke018", "ke019", "ke019A"});
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_EQ(Alpha(beam), 1.0f);
    EXPECT_EQ(Alpha(mirror), 1.0f);
    // The beam's rule asks for "!gimmick008" and the mirror's does not, so this one flag separates
    // them while the three earlier flags stay set.
    Flags({"gimmick008"});
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_EQ(Alpha(beam), 0.0f);
    EXPECT_EQ(Alpha(mirror), 1.0f);
}

TEST_F(RoomRefreshTest, TheFirstMirrorGroupFollowsItsRotation) {
    MakeView("bg_game01_04");
    const std::vector<std::string> ids = {"object141", "object045", "object046", "object047",
                                          "object048", "object049", "object050"};
    std::vector<engine::Node*> pictures;
    // The spots run from Event4 to Event10. The numbers do not matter, as the rules for these
    // objects hold at any spot.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        pictures.push_back(AddPicture(AddSpot("Event" + std::to_string(i + 4)), "Object", "kuroha_" + ids[i]));
    }
    struct Case {
        const char* rotation;  // the one of "ke019A/B/C" that is set, or nothing before the mirror is hung
        std::vector<float> alphas;  // object141, 045, 046, 047, 048, 049, 050
    };
    // Each rotation shows one beam and its mirror. With ke019B these are object046 and object049,
    // so the 1s stand at the third and sixth place. Before the mirror is hung object141 alone is
    // visible.
    const Case cases[] = {
        {nullptr, {1, 0, 0, 0, 0, 0, 0}},
        {"ke019C", {0, 0, 0, 1, 0, 0, 1}},
        {"ke019B", {0, 0, 1, 0, 0, 1, 0}},
        {"ke019A", {0, 1, 0, 0, 1, 0, 0}},
    };
    // Stays set through all cases; without it object141 and the three beams would be hidden
    // whatever the rotation.
    Flags({"ke018"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation ? c.rotation : "no mirror");
        // Writes all three flags each time, so the rotation of the case before is cleared. The
        // null test has to come first, because a std::string must not be built from a null
        // pointer.
        for (const char* flag : {"ke019A", "ke019B", "ke019C"}) game->SetFlag(flag, c.rotation && std::string(c.rotation) == flag);
        game->SetFlag("ke019", c.rotation != nullptr);
        game->RefreshItemAndObjectInRoom(view);
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Alpha(pictures[i]), c.alphas[i]) << ids[i];
    }
}

TEST_F(RoomRefreshTest, AnObjectNoRuleNamesKeepsItsColourAndFollowsOnlyItsPlaceKey) {
    MakeView("bg_game01_01");
    engine::Node* spot = AddSpot("Event2");
    engine::Node* unknown = AddPicture(spot, "Object", "kuroha_object777", false, 0.25f);
    // The rule for object044 is "!ke009" in bg_game01_04. Setting ke009 below would hide it there,
    // so its unchanged alpha shows that the view takes part in the lookup.
    engine::Node* otherView = AddPicture(AddSpot("Event3"), "Object", "kuroha_object044", false, 0.25f);
    Flags({"ke001", "ke009"});
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_EQ(Alpha(unknown), 0.25f);
    EXPECT_EQ(Alpha(otherView), 0.25f) << "object044's rule is for the storeroom door's own view";
    EXPECT_TRUE(unknown->IsActiveSelf());
}

TEST_F(RoomRefreshTest, CloseUpPicturesAreUiImagesAndFollowTheirRulesToo) {
    MakeView("spare002");
    engine::Node* device = AddPicture(AddSpot("Event1"), "Object", "kuroha_object011a", true);
    engine::Node* fetter = AddPicture(AddSpot("Event2"), "Object", "kuroha_object010a", true);
    // Hides the device, whose rule is "!ke005". The fetter waits for ke006 and so stays visible,
    // which shows that the two are judged separately.
    Flags({"ke005"});
    game->RefreshItemAndObjectInRoom(view);
    EXPECT_EQ(Alpha(device), 0.0f);
    EXPECT_EQ(Alpha(fetter), 1.0f);
}

TEST_F(RoomRefreshTest, ChangeColorPrefersTheSpriteComponentOverTheImage) {
    engine::Node* both = eng->CreateNode("Both");
    auto* renderer = both->AddComponent<engine::SpriteRenderer>();
    auto* image = both->AddComponent<engine::Image>();
    renderer->color = {0.2f, 0.3f, 0.4f, 0.5f};
    image->color = {0.2f, 0.3f, 0.4f, 0.5f};
    game->ChangeColorForImageAndSprite(false, both);
    // The whole colour is replaced, not just the alpha: the tint gives way to white, with alpha 0
    // for hidden and 1 for visible.
    EXPECT_EQ(renderer->color, (engine::Color{1, 1, 1, 0}));
    // With both components on one node the image keeps its colour, so a node like this is hidden
    // by its sprite component alone.
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.3f, 0.4f, 0.5f}));

    engine::Node* imageOnly = eng->CreateNode("ImageOnly");
    auto* onlyImage = imageOnly->AddComponent<engine::Image>();
    onlyImage->color.a = 0;
    game->ChangeColorForImageAndSprite(true, imageOnly);
    EXPECT_EQ(onlyImage->color, (engine::Color{1, 1, 1, 1}));
    // A null node must be tolerated without a crash.
    game->ChangeColorForImageAndSprite(true, nullptr);
}

TEST_F(RoomRefreshTest, TheExceptionChecksAlwaysAnswerFalse) {
    MakeView("bg_game01_01");
    engine::Node* cover = AddPicture(AddSpot("Event1"), "Object", "kuroha_object009");
    // The answer is false even though object009 has a rule in this view, so a caller cannot learn
    // from it whether a rule applied; the effect shows in the picture's colour.
    EXPECT_FALSE(game->CheckAndSetupExceptedObject("kuroha_object009", "bg_game01_01", cover));
    EXPECT_EQ(Alpha(cover), 1.0f);
    // A null picture is accepted too, again with the answer false.
    EXPECT_FALSE(game->CheckAndSetupExceptedObject("object009", "bg_game01_01", nullptr));
    EXPECT_FALSE(game->CheckAndSetupExceptedItem("kuroha_item001", "bg_game01_01", cover));
}

// The rows whose conditions are more than one flag or one "no", straight from the rule table.
TEST(RoomExceptionRulesTest, CompoundConditionsReadAsWritten) {
    // The lookup is called directly with a flag query, so no scene is needed, just the loaded
    // tables.
    test_util::LoadShippedRuleTables();
    struct Case {
        const char* objectId;
        const char* view;
        const char* spot;
        std::vector<const char*> flags;
        // Empty means no rule covers this object in this view at this spot, which is different
        // from a rule that answers hidden.
        std::optional<bool> visible;
    };
    // The rule for object084 is "not(ke025 !ke025S)": visible with no flags, hidden once ke025 is
    // set, visible again when ke025S joins it. For object088, "!ke023 | not(ke024 !ke024S)", one
    // alternative is enough: ke024 alone leaves it visible because ke023 is unset, and it takes
    // ke023 and ke024 without ke024S to hide it. The object006 row asks at Event7, while its rules
    // name Event6 and Event8, so there is no answer.
    const Case cases[] = {
        {"object084", "spare028", "", {}, true},
        {"object084", "spare028", "", {"ke025"}, false},
        {"object084", "spare028", "", {"ke025", "ke025S"}, true},
        {"object088", "bg_game02_02", "", {"ke023"}, true},
        {"object088", "spare030", "", {"ke023", "ke024"}, false},
        {"object088", "spare030", "", {"ke023", "ke024", "ke024S"}, true},
        {"object088", "bg_game02_02", "", {"ke024"}, true},
        {"object113", "bg_game02_04", "", {"ke024"}, false},
        {"object114", "bg_game02_04", "", {"ke024", "ke024S"}, true},
        {"object104", "spare036", "", {"ke030", "ke031"}, true},
        {"object104", "bg_game02_03", "", {"ke030", "ke031", "ke032"}, false},
        {"object102", "bg_game02_03", "", {"ke030"}, true},
        {"object102", "bg_game02_03", "", {"ke030", "ke032"}, false},
        {"object103", "spare036", "", {"ke031", "ke032"}, false},
        {"object141", "spare022", "", {"ke018"}, true},
        {"object141", "spare022", "", {"ke018", "gimmick008"}, false},
        {"object065", "bg_game01_05", "", {"ke018", "ke019", "ke019A"}, true},
        {"object065", "bg_game01_05", "", {"ke018", "ke019", "ke019A", "gimmick008"}, false},
        {"object069", "bg_game01_05", "", {"ke018", "ke020", "ke020B"}, true},
        {"object013", "bg_game01_02", "", {"ke018"}, true},
        {"object013", "bg_game01_02", "", {"ke018", "gimmick008"}, false},
        {"object018", "spare013", "", {"ke018"}, true},
        {"object018", "bg_game01_02", "", {"ke018"}, std::nullopt},
        {"object040", "bg_game01_03a", "", {}, std::nullopt},
        {"object090", "spare025", "", {"gimmick009"}, false},
        {"object006", "bg_game01_01", "Event7", {}, std::nullopt},
        {"object142", "bg_game03_01", "Event2", {"ke034S"}, false},
        {"object120", "bg_game03_01", "Event3", {}, true},
        {"object098", "bg_game02_03", "", {"ke048S"}, true},
        {"object098", "bg_game02_03", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.objectId) + " in " + c.view);
        // Copied into strings so that the search below compares text and not pointers.
        std::vector<std::string> set(c.flags.begin(), c.flags.end());
        FlagQuery flag = [&set](const std::string& key) { return std::find(set.begin(), set.end(), key) != set.end(); };
        EXPECT_EQ(FindExceptedObjectVisibility(c.objectId, c.view, c.spot, flag), c.visible);
    }
}

}  // namespace
}  // namespace kuroha::test
