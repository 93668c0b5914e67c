/*
 * Plays small clips on engine nodes and compares positions, alpha, rotation and scale with values
 * worked out by hand. A clip is a set of curves, each naming a child of the animated node (or,
 * with an empty name, the node itself), a property and its keys of time and value. Play applies
 * the first values at once, and each frame of 1/60 s then moves the clip on.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"

using engine::AnimatedProperty;
using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Engine;
using engine::Image;
using engine::LogCapture;
using engine::Node;
using engine::SpriteRenderer;

namespace {

// For values read straight from a key or a curve; values reached by stepping frames get a wider
// tolerance.
constexpr float kTol = 1e-4f;

// The curtain: two halves that slide in from the sides over one second and fade their frame in.
AnimationClip CurtainClosure() {
    // Each half travels 4.5 units in one second. The alpha curve ends at 0.5 s and holds its last
    // value, while the position curves make the clip one second long.
    AnimationClip clip;
    clip.name = "CurtainClosure";
    clip.curves.push_back({"Curt1", AnimatedProperty::PositionX, {{0, -6}, {1, -1.5f}}});
    clip.curves.push_back({"Curt2", AnimatedProperty::PositionX, {{0, 6}, {1, 1.5f}}});
    clip.curves.push_back({"Curt1", AnimatedProperty::Alpha, {{0, 0}, {0.5f, 1}}});
    return clip;
}

// Plain pointers into the engine, valid only while that engine lives.
struct Curtain {
    Animation* animation;
    Node* left;
    Node* right;
};

Curtain CreateCurtain(Engine& engine) {
    Node* curtain = engine.CreateNode("Curtain");
    Node* left = curtain->CreateChild("Curt1");
    // Only the left half has an alpha curve, so only it needs a renderer to receive the colour.
    left->AddComponent<SpriteRenderer>();
    Node* right = curtain->CreateChild("Curt2");
    auto* animation = curtain->AddComponent<Animation>();
    animation->AddClip(CurtainClosure());
    return {animation, left, right};
}

TEST(AnimationCurve, InterpolatesLinearlyAndHoldsTheEndValuesOutside) {
    AnimationCurve curve{"", AnimatedProperty::PositionX, {{0, 0}, {1, 10}, {3, 0}}};
    struct Case {
        float time, value;
    };
    // Time 2 lies halfway between the keys at 1 and 3, so 10 falling to 0 gives 5.
    const Case kCases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {2, 5}, {3, 0}, {9, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, kTol);
    }
    EXPECT_EQ(AnimationCurve{}.Evaluate(1), 0);
}

TEST(AnimationPlay, ValuesAtKnownFramesOfTheCurtainClosure) {
    Engine engine;
    Curtain c = CreateCurtain(engine);
    ASSERT_TRUE(c.animation->Play("CurtainClosure"));
    EXPECT_TRUE(c.animation->IsPlaying("CurtainClosure"));
    EXPECT_NEAR(c.left->LocalPosition().x, -6, kTol) << "the first frame applies at once";
    struct Case {
        int frames;  // total frames stepped at 1/60 s
        float leftX, rightX, leftAlpha;
    };
    // At frame 15, 0.25 s have passed: -6 + 4.5 * 0.25 = -4.875, and alpha is halfway through its
    // 0.5 s.
    const Case kCases[] = {{15, -4.875f, 4.875f, 0.5f}, {30, -3.75f, 3.75f, 1}, {45, -2.625f, 2.625f, 1}};
    int stepped = 0;
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.frames);
        // The table gives total frames, so only the difference from the last case is run.
        engine.RunFrames(k.frames - stepped);
        stepped = k.frames;
        EXPECT_NEAR(c.left->LocalPosition().x, k.leftX, 1e-3f);
        EXPECT_NEAR(c.right->LocalPosition().x, k.rightX, 1e-3f);
        EXPECT_NEAR(c.left->GetComponent<SpriteRenderer>()->color.a, k.leftAlpha, 1e-3f);
    }
    // Brings the total to 65 frames, about 1.08 s, just past the end of the clip.
    engine.RunFrames(20);
    EXPECT_FALSE(c.animation->IsPlaying()) << "a one-second clip ends by frame 65";
    EXPECT_NEAR(c.left->LocalPosition().x, -1.5f, kTol) << "it holds its last frame";
    // The name of the clip stays after it has ended; only IsPlaying turns false.
    EXPECT_EQ(c.animation->CurrentClip(), "CurtainClosure");
}

TEST(AnimationPlay, StopFreezesAndAnotherClipTakesOver) {
    Engine engine;
    Curtain c = CreateCurtain(engine);
    AnimationClip open;
    open.name = "CurtainOpen";
    open.curves.push_back({"Curt1", AnimatedProperty::PositionX, {{0, -1.5f}, {1, -6}}});
    c.animation->AddClip(open);
    c.animation->Play("CurtainClosure");
    engine.RunFrames(30);
    c.animation->Stop();
    engine.RunFrames(10);
    // Still the value of frame 30 (-6 + 4.5 * 0.5), so the ten frames after Stop changed nothing.
    EXPECT_NEAR(c.left->LocalPosition().x, -3.75f, 1e-3f);
    c.animation->Play("CurtainOpen");
    EXPECT_FALSE(c.animation->IsPlaying("CurtainClosure"));
    // The new clip jumps to its own first key instead of blending from -3.75.
    EXPECT_NEAR(c.left->LocalPosition().x, -1.5f, kTol);
    EXPECT_NEAR(c.animation->FindClip("CurtainOpen")->LengthSeconds(), 1, kTol);
}

TEST(AnimationPlay, LoopingClipWrapsAround) {
    Engine engine;
    Node* n = engine.CreateNode("Blink");
    auto* image = n->AddComponent<Image>();
    auto* animation = n->AddComponent<Animation>();
    AnimationClip blink;
    blink.name = "Blink";
    blink.loop = true;
    blink.curves.push_back({"", AnimatedProperty::Alpha, {{0, 1}, {0.5f, 0}}});
    animation->AddClip(blink);
    animation->Play("Blink");
    engine.RunFrames(45);  // 0.75 s: a quarter of the way into the second pass
    EXPECT_TRUE(animation->IsPlaying());
    // 0.75 s in a 0.5 s loop is 0.25 s into the second pass, where alpha has fallen from 1 to 0.5.
    EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
}

TEST(AnimationPlay, UnknownClipIsRefusedWithOneLogLine) {
    Engine engine;
    Curtain c = CreateCurtain(engine);
    // Starts capturing after the curtain is built, so the single line counted below comes from
    // Play.
    LogCapture log;
    EXPECT_FALSE(c.animation->Play("CurtainWobble"));
    EXPECT_FALSE(c.animation->IsPlaying());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Animation: [CurtainWobble] no such clip on Curtain");
}

TEST(AnimationPlay, MissingTargetsAreSkippedAndScaleAndRotationApply) {
    Engine engine;
    Node* n = engine.CreateNode("Spinner");
    auto* animation = n->AddComponent<Animation>();
    AnimationClip spin;
    spin.name = "Spin";
    // No child has this name. The curve is skipped and must not keep the two after it from
    // applying.
    spin.curves.push_back({"Gone", AnimatedProperty::PositionX, {{0, 1}, {1, 2}}});
    spin.curves.push_back({"", AnimatedProperty::Rotation, {{0, 0}, {1, 90}}});
    spin.curves.push_back({"", AnimatedProperty::Scale, {{0, 1}, {1, 3}}});
    animation->AddClip(spin);
    animation->Play("Spin");
    engine.RunFrames(30);
    EXPECT_NEAR(n->LocalRotation(), 45, 1e-2f);
    // Halfway from 1 to 3 is 2, and the single scale value drives both axes.
    EXPECT_NEAR(n->LocalScale().x, 2, 1e-3f);
    EXPECT_NEAR(n->LocalScale().y, 2, 1e-3f);
}

TEST(AnimationPlay, InterfaceNodesMoveTheirAnchoredPosition) {
    Engine engine;
    Node* panel = engine.CreateNode("Panel");
    panel->Rect().sizeDelta = {750, 1334};
    Node* slide = panel->CreateChild("Detail");
    // A node with a rect is moved through its anchored position, so the same PositionX property
    // works for interface nodes.
    slide->SetRect({{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* animation = panel->AddComponent<Animation>();
    animation->AddClip({"SlideIn", {{"Detail", AnimatedProperty::PositionX, {{0, 750}, {0.5f, 0}}}}, false});
    animation->Play("SlideIn");
    engine.RunFrames(15);
    // 15 frames are 0.25 s, half of the 0.5 s slide from 750 to 0.
    EXPECT_NEAR(slide->FindRect()->anchoredPosition.x, 375, 1e-2f);
}

}  // namespace
