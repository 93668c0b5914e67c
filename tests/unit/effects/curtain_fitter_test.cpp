#include "effects/curtain_fitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "unit/effects/effects_test_util.h"

namespace kuroha {
namespace {

constexpr float kDesignHalf = 375.0f / 133.4f;  // 2.811
constexpr float kTol = 1e-3f;

// The game's curtain in small: halves 3 units wide that close at +-1.3118 and park at +-4.45,
// each with its side cloth (1 unit wide), under a camera of half-height 5 on a screen of the size
// given.
class CurtainFitterTest : public ::testing::Test {
protected:
    void Build(engine::Vec2 screen) {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->SetScreenSize(screen);
        engine::Node* eye = engine->CreateNode("MainCamera");
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->isMain = true;
        curtain = engine->CreateNode("Curtain");
        for (const char* name : {"Curt1", "Curt2"}) {
            engine::Node* half = curtain->CreateChild(name);
            test::AddSprite(*half, 300, 1000);
            test::AddSprite(*half->CreateChild("Side"), 100, 1000);
        }
        auto* animation = curtain->AddComponent<engine::Animation>();
        animation->AddClip(Clip("CurtainClosure", 4.45f, 1.3118f));
        animation->AddClip(Clip("CurtainOpen", 1.3118f, 4.45f));
        animation->defaultClip = "CurtainOpen";
        animation->playAutomatically = true;
        fitter = curtain->AddComponent<CurtainFitter>();
    }

    static engine::AnimationClip Clip(const char* name, float from, float to) {
        engine::AnimationClip clip;
        clip.name = name;
        clip.curves.push_back({"Curt1", engine::AnimatedProperty::PositionX, {{0, -from}, {1, -to}}});
        clip.curves.push_back({"Curt2", engine::AnimatedProperty::PositionX, {{0, from}, {1, to}}});
        return clip;
    }

    float X(const char* path) { return curtain->Find(path)->LocalPosition().x; }
    bool SideShown(const char* half) { return curtain->Find(std::string(half) + "/Side")->IsActiveSelf(); }

    std::unique_ptr<engine::Engine> engine;
    engine::Node* curtain = nullptr;
    CurtainFitter* fitter = nullptr;
};

// Parked beyond the screen's edge at every width; closed where the design closes it, with the
// side cloth reaching the screen's edge when the screen is wider than the design.
TEST_F(CurtainFitterTest, ParkedHalvesStayOffScreenAndClosedOnesCoverTheWidth) {
    struct Case {
        const char* name;
        engine::Vec2 screen;
    };
    const Case kCases[] = {
        {"design", {750, 1334}}, {"tall phone", {1080, 2400}}, {"landscape", {1280, 720}}, {"ultra-wide", {2400, 1080}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Build(c.screen);
        engine->RunFrames(70);  // the opening clip has run its course
        const float halfView = engine::Camera::Main()->ViewSizeInUnits().x * 0.5f;
        const float extra = std::max(0.0f, halfView - kDesignHalf);
        // The inner edge of the parked left half (its centre + 1.5) lies left of the screen's edge.
        EXPECT_LE(X("Curt1") + 1.5f, -halfView);
        EXPECT_GE(X("Curt2") - 1.5f, halfView);
        EXPECT_EQ(SideShown("Curt1"), extra > 0);

        curtain->GetComponent<engine::Animation>()->Play("CurtainClosure");
        engine->RunFrames(70);
        EXPECT_NEAR(X("Curt1"), -1.3118f, kTol);
        EXPECT_NEAR(X("Curt2"), 1.3118f, kTol);
        if (extra > 0) {
            // The side cloth ends at or beyond the screen's edge.
            const engine::Node* side = curtain->Find("Curt1/Side");
            const float outerEdge = X("Curt1") + side->LocalPosition().x - 0.5f * side->LocalScale().x;
            EXPECT_LE(outerEdge, -halfView + kTol);
        }
    }
}

// A window made wider while the curtain stands parked moves the halves out at once.
TEST_F(CurtainFitterTest, AResizeRefitsTheParkedCurtain) {
    Build({750, 1334});
    engine->RunFrames(70);
    EXPECT_NEAR(X("Curt1"), -4.45f, kTol);
    engine->SetScreenSize({1280, 720});
    engine->RunFrames(1);
    const float halfView = engine::Camera::Main()->ViewSizeInUnits().x * 0.5f;
    EXPECT_NEAR(X("Curt1"), -4.45f - (halfView - kDesignHalf), kTol);
    EXPECT_TRUE(SideShown("Curt2"));
    engine->SetScreenSize({750, 1334});
    engine->RunFrames(1);
    EXPECT_NEAR(X("Curt2"), 4.45f, kTol);
    EXPECT_FALSE(SideShown("Curt2"));
}

}  // namespace
}  // namespace kuroha
