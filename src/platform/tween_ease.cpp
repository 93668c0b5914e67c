// Easing curves of the tween system. Each curve is exactly 0 at p = 0 and exactly 1 at p = 1 so
// that a tween's last step lands on its end value; the exponential curves need explicit ends for
// that, because 1 - 2^-10 is not 1.
#include <array>
#include <cmath>

#include "platform/tween.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Eased(Ease ease, double p) {
    switch (ease) {
        case Ease::Linear: return p;
        case Ease::OutExpo: return 1.0 - std::exp2(-10.0 * p);
        case Ease::InExpo: return std::exp2(10.0 * (p - 1.0));
        case Ease::InOutExpo:
            return p < 0.5 ? 0.5 * std::exp2(20.0 * p - 10.0) : 1.0 - 0.5 * std::exp2(10.0 - 20.0 * p);
        case Ease::InQuad: return p * p;
        case Ease::OutQuad: return 1.0 - (1.0 - p) * (1.0 - p);
        case Ease::InOutQuad: return p < 0.5 ? 2.0 * p * p : 1.0 - 2.0 * (1.0 - p) * (1.0 - p);
        case Ease::InSine: return 1.0 - std::cos(p * kPi / 2.0);
        case Ease::OutSine: return std::sin(p * kPi / 2.0);
        case Ease::InOutSine: return 0.5 * (1.0 - std::cos(p * kPi));
    }
    return p;
}

struct EaseEntry {
    Ease ease;
    const char* name;
};

// The names follow the usual tween-package spelling that effect settings are written in.
constexpr std::array<EaseEntry, 10> kEaseNames{{
    {Ease::Linear, "linear"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
}};

}  // namespace

float EaseFraction(Ease ease, float p) {
    if (!(p > 0.0f)) return 0.0f;  // NaN included
    if (p >= 1.0f) return 1.0f;
    return static_cast<float>(Eased(ease, p));
}

std::optional<Ease> FindEase(std::string_view name) {
    for (const EaseEntry& e : kEaseNames) {
        if (name == e.name) return e.ease;
    }
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (const EaseEntry& e : kEaseNames) {
        if (e.ease == ease) return e.name;
    }
    return "linear";
}

}  // namespace engine
