#pragma once
// The player's text size, applied where texts are drawn: every Text is laid out at its fontSize
// times this scale. A scaled text that would no longer fit its rectangle (taller than the
// rectangle when it wraps, wider or taller when it does not) is drawn at the largest size between
// its own and the scaled one that fits, so a larger text size never spills a text out of its box.
namespace engine {

inline constexpr float kMinTextScale = 1.0f;
inline constexpr float kMaxTextScale = 2.0f;

float TextScale();
// Clamped to kMinTextScale..kMaxTextScale; takes effect with the next drawn frame.
void SetTextScale(float scale);

}  // namespace engine
