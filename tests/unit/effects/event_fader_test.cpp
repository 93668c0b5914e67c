/*
 * Runs EventFader and ObjectFader on a small room and checks colour, scale, place and active state
 * at exact frames, 60 to the second. A fade-out marks the fader busy, lowers alpha over time and
 * ends by switching off both the object and the touch point beside it. While busy, a fader ignores
 * further calls. ObjectFader is shorter and also moves the object's parent to the top of the
 * drawing order until the fade ends.
 */
#include "effects/event_fader.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "unit/effects/effects_test_util.h"

namespace kuroha {
namespace {

using engine::Color;

// A room object as the rooms lay them out: a parent holding the picture and its touch point.
struct RoomObjectFixture {
    engine::Engine engine;
    engine::Node* room = engine.CreateNode("Room");
    engine::Node* before = room->CreateChild("Before");
    // The holder sits between two siblings at index 1, so both a move to the top and the return to
    // its old place can be seen.
    engine::Node* holder = room->CreateChild("Holder");
    engine::Node* after = room->CreateChild("After");
    engine::Node* object = holder->CreateChild("Object");
    engine::Node* touchPoint = holder->CreateChild("TouchPoint");
};

constexpr int kEventFadeFrames = 150;  // 2.5 s
constexpr int kObjectFadeFrames = 60;  // 1 s

TEST(EventFader, FadeOutEndsWithTheObjectAndItsTouchPointSwitchedOff) {
    RoomObjectFixture f;
    engine::Image* image = test::AddImage(*f.object);
    EventFader* fader = f.object->AddComponent<EventFader>();
    // The arguments form three groups, each led by its own switch: growth with its scale, turn
    // with its axis and angle, move with its axis and distance. All are off here, so only the
    // colour changes.
    fader->FadeOut(false, 1, false, "z", 0, false, "x", 0);
    EXPECT_TRUE(fader->busy);
    f.engine.RunFrames(75);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_LT(image->color.a, 1.0f);
    // 75 + 74 = 149 frames, one short of the end; the single step after it must finish the fade.
    f.engine.RunFrames(kEventFadeFrames - 76);
    EXPECT_TRUE(f.object->IsActiveSelf());
    f.engine.Step();
    EXPECT_FALSE(f.object->IsActiveSelf());
    EXPECT_FALSE(f.touchPoint->IsActiveSelf());
    EXPECT_FALSE(fader->busy);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0}));
}

TEST(EventFader, ASecondFadeOutWhileBusyIsIgnored) {
    RoomObjectFixture f;
    test::AddImage(*f.object);
    EventFader* fader = f.object->AddComponent<EventFader>();
    fader->FadeOut({});
    f.engine.RunFrames(30);
    // Neither this call nor the next may restart the fade or add a motion. A restart at frame 30
    // would move the end from frame 150 to 180, and the growth would change the scale.
    fader->FadeOut({.enlarge = true, .scale = 3});
    fader->FadeOutWithBlack();
    f.engine.RunFrames(kEventFadeFrames - 30);
    EXPECT_FALSE(f.object->IsActiveSelf()) << "the first fade ends on time";
    EXPECT_EQ(f.object->LocalScale().x, 1.0f);
}

TEST(EventFader, FadeInStaysBusyAndIgnoresLaterCalls) {
    RoomObjectFixture f;
    engine::SpriteRenderer* sprite = test::AddSprite(*f.object);
    EventFader* fader = f.object->AddComponent<EventFader>();
    fader->FadeIn();
    f.engine.RunFrames(kEventFadeFrames);
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1}));
    // Unlike a fade-out, a finished fade-in leaves busy set. The FadeOut that follows is therefore
    // ignored, and the object is still active and opaque after more than a full fade.
    EXPECT_TRUE(fader->busy);
    fader->FadeOut({});
    f.engine.RunFrames(kEventFadeFrames + 10);
    EXPECT_TRUE(f.object->IsActiveSelf());
    EXPECT_EQ(sprite->color.a, 1.0f);
}

TEST(EventFader, AnObjectWithoutPictureFadesTheObjectPartOfEachChild) {
    engine::Engine engine;
    engine::Node* group = engine.CreateNode("Group");
    engine::Image* first = test::AddImage(*group->CreateChild("A")->CreateChild("Object"));
    engine::SpriteRenderer* second = test::AddSprite(*group->CreateChild("B")->CreateChild("Object"));
    engine::Node* other = group->CreateChild("C");
    engine::Image* notAnObjectPart = test::AddImage(*other->CreateChild("Shadow"));
    engine::Image* ownPicture = test::AddImage(*other);
    EventFader* fader = group->AddComponent<EventFader>();

    // The group has no picture, so the value goes one level further down, to the child named
    // "Object" under each of its children. C has no such child, so neither its own picture nor its
    // "Shadow" changes.
    fader->SetEventFaderValue(0.25f);
    EXPECT_EQ(first->color, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(second->color, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(notAnObjectPart->color.a, 1.0f);
    EXPECT_EQ(ownPicture->color.a, 1.0f) << "only the children's \"Object\" parts";

    // This variant writes alpha together with the dark grey 0.2, the colour in which
    // FadeOutWithBlack ends, where the first one writes white.
    fader->SetEventFaderValue2(0.5f);
    EXPECT_EQ(first->color, (Color{0.2f, 0.2f, 0.2f, 0.5f}));
}

TEST(EventFader, TheImageIsPreferredOverTheSprite) {
    engine::Engine engine;
    engine::Node* node = engine.CreateNode("Both");
    engine::SpriteRenderer* sprite = test::AddSprite(*node);
    // The image is added after the sprite, so the choice does not come from the order of the
    // components.
    engine::Image* image = test::AddImage(*node);
    EventFader* fader = node->AddComponent<EventFader>();
    fader->SetEventColorValue(0.4f);
    EXPECT_EQ(image->color, (Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1}));
}

TEST(EventFader, FadeOutMotionsGrowTurnAndMove) {
    RoomObjectFixture f;
    test::AddImage(*f.object);
    EventFader* fader = f.object->AddComponent<EventFader>();
    fader->FadeOut(true, 2.0f, true, "z", 90.0f, true, "x", 3.0f);
    // Growth and turn are complete after 60 frames, or 1 s, while the move needs 90. The end
    // values are compared exactly, so each motion must land on its target and not just come close.
    f.engine.RunFrames(60);
    EXPECT_EQ(f.object->LocalScale().x, 2.0f);
    EXPECT_EQ(f.object->LocalScale().y, 2.0f);
    EXPECT_EQ(f.object->LocalRotation(), 90.0f);
    EXPECT_LT(f.object->Position().x, 3.0f) << "the move takes 1.5 s";
    f.engine.RunFrames(30);
    EXPECT_EQ(f.object->Position().x, 3.0f);
}

TEST(EventFader, FadeOutWithBlackDarkensThenFadesAndEndsAfterThreeAndAHalfSeconds) {
    RoomObjectFixture f;
    engine::Image* image = test::AddImage(*f.object);
    EventFader* fader = f.object->AddComponent<EventFader>();
    fader->FadeOutWithBlack();
    f.engine.RunFrames(90);  // 1.5 s: darkening, not yet fading
    EXPECT_LT(image->color.r, 0.5f);
    EXPECT_EQ(image->color.a, 1.0f);
    // 90 + 119 = 209 frames, so the next step reaches 210, which is 3.5 s.
    f.engine.RunFrames(119);
    EXPECT_TRUE(f.object->IsActiveSelf());
    EXPECT_GT(image->color.a, 0.0f);
    f.engine.Step();
    EXPECT_FALSE(f.object->IsActiveSelf());
    EXPECT_EQ(image->color, (Color{0.2f, 0.2f, 0.2f, 0}));
    EXPECT_FALSE(fader->busy);
}

TEST(ObjectFader, FadeOutDrawsTheParentOnTopThenPutsItBack) {
    RoomObjectFixture f;
    engine::SpriteRenderer* sprite = test::AddSprite(*f.object);
    ObjectFader* fader = f.object->AddComponent<ObjectFader>();
    fader->FadeOut({});
    // No frame has run yet: FadeOut itself stores the parent's index and moves the parent to 2,
    // the last place, where it is drawn over its siblings.
    EXPECT_EQ(fader->saveSiblingIndex, 1u);
    EXPECT_EQ(f.holder->SiblingIndex(), 2u);
    f.engine.RunFrames(kObjectFadeFrames - 1);
    EXPECT_TRUE(f.object->IsActiveSelf());
    f.engine.Step();
    EXPECT_FALSE(f.object->IsActiveSelf());
    EXPECT_FALSE(f.touchPoint->IsActiveSelf());
    // The old index has to come back even though the object is now switched off, or the room would
    // keep a changed drawing order.
    EXPECT_EQ(f.holder->SiblingIndex(), 1u);
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0}));
    EXPECT_FALSE(fader->busy);
}

TEST(ObjectFader, ASecondFadeOutWhileBusyIsIgnored) {
    RoomObjectFixture f;
    test::AddImage(*f.object);
    ObjectFader* fader = f.object->AddComponent<ObjectFader>();
    fader->FadeOut({});
    f.engine.Step();
    // The busy check must come before the index is stored. The parent is already at 2, so storing
    // again would lose the 1 and leave it on top for good.
    fader->FadeOut({.enlarge = true, .scale = 2});
    EXPECT_EQ(fader->saveSiblingIndex, 1u) << "the parent's first place is kept";
    f.engine.RunFrames(kObjectFadeFrames);
    EXPECT_EQ(f.holder->SiblingIndex(), 1u);
    EXPECT_EQ(f.object->LocalScale().x, 1.0f);
}

TEST(ObjectFader, TheGrowthStartsAfterATenthOfASecond) {
    RoomObjectFixture f;
    test::AddImage(*f.object);
    ObjectFader* fader = f.object->AddComponent<ObjectFader>();
    fader->FadeOut({.enlarge = true, .scale = 1.5f, .move = true, .moveForward = "y", .moveDistance = -1});
    // Six frames are the 0.1 s delay, so the scale is still 1 here and first grows on the seventh
    // frame, while the move is already under way.
    f.engine.RunFrames(6);
    EXPECT_EQ(f.object->LocalScale().x, 1.0f);
    EXPECT_LT(f.object->Position().y, 0.0f) << "the move has no delay";
    f.engine.Step();
    EXPECT_GT(f.object->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace kuroha
