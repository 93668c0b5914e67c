/*
 * Checks what an Image reports and draws for the sprite it holds: the name, the rectangle the
 * picture fills and the size it gives its node. The sprite is held through a shared pointer, so
 * clones and outside changes to its name are seen through the same object. No drawing takes place;
 * the rectangles are compared as numbers.
 */
#include "platform/ui_image.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "platform/sprite.h"

using engine::Engine;
using engine::Image;
using engine::Node;
using engine::Rect;
using engine::Sprite;

namespace {

// Sets just the name and the rectangle, which is all that these tests read from a sprite.
std::shared_ptr<Sprite> MakeSprite(const char* name, float width, float height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->rect = {0, 0, width, height};
    return sprite;
}

TEST(Image, SpriteNameIsTheGameStateOfThePicture) {
    Engine engine;
    Node* slot = engine.CreateNode("BackgroundImage");
    auto* image = slot->AddComponent<Image>();
    EXPECT_EQ(image->SpriteName(), "");
    image->SetSprite(MakeSprite("bg_item01", 10, 10));
    EXPECT_EQ(image->SpriteName(), "bg_item01");
    // Renames the sprite behind the image's back: SpriteName must read the name at each call and
    // not keep the one seen by SetSprite.
    image->sprite->name = "bg_item02";
    EXPECT_EQ(image->SpriteName(), "bg_item02");
    image->SetSprite(nullptr);
    EXPECT_EQ(image->SpriteName(), "");
}

TEST(Image, ClonesShareTheSprite) {
    Engine engine;
    Node* original = engine.CreateNode("Icon");
    original->AddComponent<Image>()->SetSprite(MakeSprite("kuroha_item01", 10, 10));
    Node* copy = engine.Instantiate(*original);
    // Shared pointers compare by address, so this demands the same sprite object and not an equal
    // copy.
    EXPECT_EQ(copy->GetComponent<Image>()->sprite, original->GetComponent<Image>()->sprite);
}

TEST(Image, DrawRectKeepsTheSpritesProportionsWhenAsked) {
    struct Case {
        const char* name;
        float spriteWidth, spriteHeight;
        bool preserve;
        Rect expected;  // in a 200 x 100 rectangle centred on its pivot
    };
    // The kept scale is the smaller of the two ratios. For 50 x 50 it is min(200/50, 100/50) = 2,
    // giving 100 x 100 from x = -50; for 400 x 100 it is min(0.5, 1) = 0.5, giving 200 x 50 from y
    // = -25.
    const Case kCases[] = {
        {"stretched", 50, 50, false, {-100, -50, 200, 100}},
        {"square fits the height", 50, 50, true, {-50, -50, 100, 100}},
        {"wide fits the width", 400, 100, true, {-100, -25, 200, 50}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* node = engine.CreateNode("Picture");
        node->Rect().sizeDelta = {200, 100};
        auto* image = node->AddComponent<Image>();
        image->SetSprite(MakeSprite("p", c.spriteWidth, c.spriteHeight));
        image->preserveAspect = c.preserve;
        EXPECT_EQ(image->DrawRect(), c.expected);
    }
}

TEST(Image, NativeSizeIsTheSpritesPixelSize) {
    Engine engine;
    Node* node = engine.CreateNode("Picture");
    auto* image = node->AddComponent<Image>();
    // Called before a sprite is set, to show that the node is not even given a rectangle.
    image->SetNativeSize();
    EXPECT_EQ(node->HasRect(), false) << "no sprite: nothing changes";
    image->SetSprite(MakeSprite("p", 64, 32));
    image->SetNativeSize();
    EXPECT_EQ(node->RectSize(), (engine::Vec2{64, 32}));
}

}  // namespace
