/*
 * Fades an object's picture in or out and checks its colour, the busy flag and the draw order
 * around it. While a fade runs the object's parent is moved last among its siblings, and
 * afterwards it returns to its old index. The switch status is true for a fully opaque white
 * picture and false for the other states tested here.
 */
#include "effects/object_switcher.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "unit/effects/effects_test_util.h"

namespace kuroha {
namespace {

struct SwitchFixture {
    engine::Engine engine;
    engine::Node* room = engine.CreateNode("Room");
    // Holder is created before Sibling, so it starts at index 0. Being on top therefore means
    // index 1, and the tests can tell the two places apart.
    engine::Node* holder = room->CreateChild("Holder");
    engine::Node* sibling = room->CreateChild("Sibling");
    engine::Node* object = holder->CreateChild("Object");
};

TEST(ObjectSwitcher, FadeOutKeepsTheObjectOnAndRestoresTheParentsPlace) {
    SwitchFixture f;
    engine::Image* image = test::AddImage(*f.object);
    ObjectSwitcher* switcher = f.object->AddComponent<ObjectSwitcher>();
    EXPECT_TRUE(switcher->GetSwitchStatus());
    switcher->FadeOut(1.0f);
    EXPECT_TRUE(switcher->busy);
    EXPECT_EQ(f.holder->SiblingIndex(), 1u) << "drawn on top while switching";
    f.engine.RunFrames(30);
    EXPECT_FALSE(switcher->GetSwitchStatus()) << "half faded";
    f.engine.RunFrames(30);
    EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 0}));
    // Fading out leaves the object active; it is merely transparent.
    EXPECT_TRUE(f.object->IsActiveSelf());
    EXPECT_FALSE(switcher->busy);
    EXPECT_EQ(f.holder->SiblingIndex(), 0u);
}

TEST(ObjectSwitcher, FadeInEndsFullyShownAndCallsWhileBusyAreIgnored) {
    SwitchFixture f;
    engine::SpriteRenderer* sprite = test::AddSprite(*f.object);
    ObjectSwitcher* switcher = f.object->AddComponent<ObjectSwitcher>();
    switcher->FadeIn(0.5f);
    f.engine.Step();
    EXPECT_FALSE(switcher->GetSwitchStatus());
    // Must be ignored, because the fade-in is still running. If it were accepted, its 0.1 s would
    // be over within 6 frames and the sprite would end transparent.
    switcher->FadeOut(0.1f);
    // With the step above this makes 30 frames, the full 0.5 s of the fade-in.
    f.engine.RunFrames(29);
    EXPECT_EQ(sprite->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(switcher->GetSwitchStatus());
    EXPECT_FALSE(switcher->busy);
}

TEST(ObjectSwitcher, StatusIsFalseForOtherColoursAndWithoutPicture) {
    SwitchFixture f;
    ObjectSwitcher* switcher = f.object->AddComponent<ObjectSwitcher>();
    EXPECT_FALSE(switcher->GetSwitchStatus());
    // Blue at 0.99 is just off white, which shows that the status wants the exact colour and not
    // merely full opacity.
    test::AddImage(*f.object, {1, 1, 0.99f, 1});
    EXPECT_FALSE(switcher->GetSwitchStatus());
}

}  // namespace
}  // namespace kuroha
