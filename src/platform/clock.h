#pragma once
// One clock for the frame loop. Headless runs use a fixed frame time (1/60 s by default) so every
// "one second" rule is exact: a 1-second wait started before frame 1 fires on frame 60.
#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

    // The real duration of the next frame (the front end measures it when not fixed).
    float FrameSeconds() const { return m_frameSeconds; }
    void SetFrameSeconds(float seconds) { m_frameSeconds = seconds > 0 ? seconds : kDefaultFrameSeconds; }
    // Scaled frame time: what per-frame rules, routines and tweens advance by.
    float DeltaTime() const { return m_frameSeconds * m_timeScale; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    // Scaled seconds since start; frames since start (the first Step is frame 1).
    double SinceStart() const { return m_sinceStart; }
    double UnscaledSinceStart() const { return m_unscaledSinceStart; }
    std::uint64_t FrameCount() const { return m_frameCount; }

    void BeginFrame() {
        ++m_frameCount;
        m_sinceStart += DeltaTime();
        m_unscaledSinceStart += m_frameSeconds;
    }

private:
    float m_frameSeconds = kDefaultFrameSeconds;
    float m_timeScale = 1.0f;
    double m_sinceStart = 0;
    double m_unscaledSinceStart = 0;
    std::uint64_t m_frameCount = 0;
};

}  // namespace engine
