/*
 * Shakes a node through static functions and records how far it strays from its resting place. The
 * widest offset on each axis must match the amplitude of that kind of shake, and the node must be
 * exactly back at rest after 0.3 s.
 */
#include "effects/object_shaker.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace kuroha {
namespace {

TEST(ObjectShaker, ShakesWithinItsAmplitudesAndPutsTheObjectBack) {
    struct Case {
        const char* name;
        void (*shake)(engine::Node&);
        float amplitudeX, amplitudeY;
    };
    const Case kCases[] = {
        {"normal", &ObjectShaker::ShakeNormal, 0.3f, 0.1f},
        {"light", &ObjectShaker::ShakeLight, 0.2f, 0.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::Node* node = engine.CreateNode("Player");
        const engine::Vec3 rest{1, 2, 3};
        node->SetPosition(rest);
        c.shake(*node);
        float widestX = 0, widestY = 0;
        // Seventeen frames stop one short of the end, since 0.3 s at 60 frames a second is 18
        // frames. The step after the loop is the one that must restore the position.
        for (int frame = 0; frame < 17; ++frame) {
            engine.Step();
            engine::Vec3 p = node->Position();
            widestX = std::max(widestX, std::fabs(p.x - rest.x));
            widestY = std::max(widestY, std::fabs(p.y - rest.y));
            // Depth must stay untouched in every frame, not just at the end.
            EXPECT_EQ(p.z, rest.z);
        }
        EXPECT_NEAR(widestX, c.amplitudeX, 1e-5f) << "the first step is the full impact";
        EXPECT_NEAR(widestY, c.amplitudeY, 1e-5f);
        engine.Step();  // 0.3 s
        EXPECT_EQ(node->Position(), rest);
    }
}

}  // namespace
}  // namespace kuroha
