#pragma once
// The title view's curtain transitions: which one is pending (0 none, 1 play, 2 title, 3 home,
// 4 ending), whether its curtain has started, the curtain timer, and the ending chosen for a
// replay. GameManager runs them every frame (game_manager_title.cpp).
#include <cstdint>

namespace kuroha {

class TitleState {
public:
    int32_t PendingTransition() const { return m_selectButtonIndexForPopup; }
    bool IsCurtainStarted() const { return m_pushForButtonAction; }
    float CurtainTimer() const { return m_timeForButtonAction; }  // 1 while no curtain runs
    int32_t SelectedEnding() const { return m_selectedEnding; }
    void SetSelectedEnding(int32_t ending) { m_selectedEnding = ending; }

    // Transition index becomes pending; its curtain starts afresh in the next frame.
    void Request(int32_t index) {
        m_pushForButtonAction = false;
        m_selectButtonIndexForPopup = index;
    }
    // The ending replaces whatever was pending; its curtain starts afresh when none had begun.
    void RequestEnding() {
        if (m_selectButtonIndexForPopup == 0) m_pushForButtonAction = false;
        m_selectButtonIndexForPopup = 4;
    }
    // The next frame starts the pending transition's curtain again.
    void RestartCurtain() { m_pushForButtonAction = false; }
    void StartCurtain() {
        m_timeForButtonAction = kCurtainTimerStart;
        m_pushForButtonAction = true;
    }
    // One frame of the started curtain; true once the curtain covers the screen.
    bool RunCurtain(float deltaSeconds) {
        if (m_timeForButtonAction <= kCurtainTimerStart) m_timeForButtonAction -= kCurtainTimerRate * deltaSeconds;
        return m_timeForButtonAction <= kCurtainTimerSlack;
    }
    // The transition is carried out: nothing pending.
    void EndTransition() {
        m_selectButtonIndexForPopup = 0;
        m_pushForButtonAction = false;
    }
    // The curtain opened again: the timer back at its idle value.
    void OpenCurtain() {
        m_selectButtonIndexForPopup = 0;
        m_timeForButtonAction = kCurtainTimerIdle;
    }

private:
    friend struct GameManagerTestAccess;  // the unit tests set up exact states (tests/unit/scene)

    // The curtain timer runs from 0.1 down by 0.1 per second of frame time. Summed in float, sixty
    // steps of 1/60 s end a few ulps above zero; the slack (far below one step) keeps the wait at
    // exactly one second instead of one frame more.
    static constexpr float kCurtainTimerStart = 0.1f;
    static constexpr float kCurtainTimerRate = 0.1f;
    static constexpr float kCurtainTimerSlack = 1e-6f;
    static constexpr float kCurtainTimerIdle = 1.0f;

    int32_t m_selectButtonIndexForPopup = 0;
    bool m_pushForButtonAction = false;
    float m_timeForButtonAction = kCurtainTimerIdle;
    int32_t m_selectedEnding = 0;
};

}  // namespace kuroha
