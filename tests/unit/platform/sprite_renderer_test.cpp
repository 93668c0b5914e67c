/*
 * Checks how SpriteRenderer turns a sprite's pixel rect into an area in units, first in the node's
 * own space and then in the scene. CurtainSprite supplies one sprite whose pivot varies, so the
 * expected numbers follow from one size: 750 / 133.4 = 5.62219 wide and 1334 / 133.4 = 10 high.
 * The first test needs no engine and uses bare renderers, while the second places the renderer on
 * a moved and scaled node.
 */
#include "platform/sprite_renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"

using engine::Engine;
using engine::Node;
using engine::Rect;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTol = 1e-4f;

// The curtain's halves: 750 x 1334 pixels at 133.4 pixels per unit, the design frame's size.
std::shared_ptr<Sprite> CurtainSprite(Vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "kuroha_curtain01";
    sprite->rect = {0, 0, 750, 1334};
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = 133.4f;
    return sprite;
}

TEST(SpriteRenderer, WorldSizeIsTheSpriteRectOverPixelsPerUnitAroundThePivot) {
    struct Case {
        const char* name;
        Vec2 pivot;
        bool flipX;
        Rect bounds;
    };
    // A centre pivot puts half the size on each side, so x starts at -5.62219 / 2. Mirroring turns
    // the rect around the pivot: 0..5.62219 becomes -5.62219..0, and the width stays positive.
    const Case kCases[] = {
        {"centre pivot", {0.5f, 0.5f}, false, {-2.81109f, -5, 5.62219f, 10}},
        {"lower-left pivot", {0, 0}, false, {0, 0, 5.62219f, 10}},
        {"lower-left pivot mirrored", {0, 0}, true, {-5.62219f, 0, 5.62219f, 10}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer renderer;
        renderer.SetSprite(CurtainSprite(c.pivot));
        renderer.flipX = c.flipX;
        Rect r = renderer.LocalBounds();
        EXPECT_NEAR(r.x, c.bounds.x, kTol);
        EXPECT_NEAR(r.y, c.bounds.y, kTol);
        EXPECT_NEAR(r.width, c.bounds.width, kTol);
        EXPECT_NEAR(r.height, c.bounds.height, kTol);
    }
    EXPECT_EQ(SpriteRenderer{}.LocalBounds(), (Rect{})) << "no sprite, no area";
}

TEST(SpriteRenderer, CornersFollowTheNodeAndAFlipSwapsTheTextureSides) {
    Engine engine;
    Node* half = engine.CreateNode("Curt1");
    half->SetLocalPosition({1, 2, 0});
    half->SetLocalScale({2, 1, 1});
    auto* renderer = half->AddComponent<SpriteRenderer>();
    renderer->SetSprite(CurtainSprite({0, 0}));
    EXPECT_EQ(renderer->SpriteName(), "kuroha_curtain01");
    Vec3 corners[4];
    renderer->WorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 1, kTol);
    // Corner 2 lies opposite the pivot corner, so x is the node's 1 plus twice the width and y is
    // 2 + 10, since the scale doubles x alone.
    EXPECT_NEAR(corners[2].x, 1 + 2 * 5.62219f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 12, kTol);
    renderer->flipX = true;
    renderer->WorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 1, kTol) << "the texture's left edge stays at the pivot";
    EXPECT_NEAR(corners[3].x, 1 - 2 * 5.62219f, 1e-3f);
}

}  // namespace
