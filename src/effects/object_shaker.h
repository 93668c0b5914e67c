#pragma once
// A short shake of an object's position (a refused room change, for example). The object ends
// where it started. With the player's reduced-motion setting on nothing shakes.
namespace engine {
class Node;
}

namespace kuroha {

class ObjectShaker {
public:
    static constexpr float kShakeSeconds = 0.3f;

    // Up to 0.3 world units on x and 0.1 on y for 0.3 s.
    static void ShakeNormal(engine::Node& object);
    // Up to 0.2 on x only for 0.3 s.
    static void ShakeLight(engine::Node& object);
};

}  // namespace kuroha
