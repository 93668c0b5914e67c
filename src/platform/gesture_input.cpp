/*
 * Turns timed pointer reports for one finger into Down, Drag, Up and Flick gestures for the
 * registered listeners. PointerDown records the press, PointerMove updates it, and PointerUp,
 * Cancel or a second PointerDown finish it through EndPress. MakeInfo builds each gesture from
 * that press state and Dispatch sends it; the state is settled before listeners run, since they
 * may call back in. Listener and manager point at each other, and whichever is destroyed first
 * clears the link.
 */
#include "platform/gesture_input.h"

#include <algorithm>
#include <cmath>

namespace engine {

GestureListener::~GestureListener() {
    if (m_registeredWith) m_registeredWith->RemoveListener(*this);
}

GestureInput::~GestureInput() {
    for (Entry& e : m_entries) {
        // A listener that outlives the manager would otherwise call RemoveListener on a dead
        // object from its destructor.
        if (e.listener) e.listener->m_registeredWith = nullptr;
    }
}

GestureInput& GestureInput::Shared() {
    static GestureInput shared;
    return shared;
}

// ---------------------------------------------------------------- listeners

void GestureInput::AddListener(GestureListener& listener) {
    if (listener.m_registeredWith == this) return;
    if (listener.m_registeredWith) listener.m_registeredWith->RemoveListener(listener);
    listener.m_registeredWith = this;
    m_entries.push_back({&listener, m_nextSequence++});
}

void GestureInput::RemoveListener(GestureListener& listener) {
    if (listener.m_registeredWith != this) return;
    listener.m_registeredWith = nullptr;
    for (Entry& e : m_entries) {
        if (e.listener == &listener) e.listener = nullptr;
    }
    if (m_dispatchDepth == 0) Compact();
}

std::size_t GestureInput::ListenerCount() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.listener; }));
}

void GestureInput::Compact() {
    std::erase_if(m_entries, [](const Entry& e) { return e.listener == nullptr; });
}

bool GestureInput::IsStillRegistered(std::uint64_t sequence) const {
    // Each registration takes a new number, so a listener removed and added again during a
    // dispatch no longer matches its old target.
    return std::any_of(m_entries.begin(), m_entries.end(), [sequence](const Entry& e) { return e.sequence == sequence && e.listener; });
}

void GestureInput::Dispatch(const GestureInfo& info) {
    struct Target {
        int order;
        std::uint64_t sequence;
        GestureListener* listener;
    };
    // The targets are a snapshot, so a listener added by a callback does not hear the gesture
    // being sent. With orders 5, 0, 5 in order of registration, the second is called first, then
    // the first, then the third.
    std::vector<Target> targets;
    targets.reserve(m_entries.size());
    for (const Entry& e : m_entries) {
        if (e.listener) targets.push_back({e.listener->Order(), e.sequence, e.listener});
    }
    std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.order < b.order; });
    // A callback may remove or destroy any listener, so each one is looked up again (by its
    // registration number, never through the possibly dead pointer) before it is called.
    ++m_dispatchDepth;
    for (const Target& t : targets) {
        if (!IsStillRegistered(t.sequence)) continue;
        GestureListener& l = *t.listener;
        if (!l.IsGestureProcess(info) || !IsStillRegistered(t.sequence)) continue;
        switch (info.type) {
            case GestureType::Down: l.OnGestureDown(info); break;
            case GestureType::Drag: l.OnGestureDrag(info); break;
            case GestureType::Up: l.OnGestureUp(info); break;
            case GestureType::Flick: l.OnGestureFlick(info); break;
        }
    }
    if (--m_dispatchDepth == 0) Compact();
}

// ---------------------------------------------------------------- pointer reports

GestureInfo GestureInput::MakeInfo(GestureType type, Vec2 position, double timeSeconds) const {
    GestureInfo info;
    info.type = type;
    info.screenPosition = position;
    info.startPosition = m_startPosition;
    info.deltaPosition = position - m_lastPosition;
    info.timeSeconds = timeSeconds;
    info.startTimeSeconds = m_startTime;
    info.isDragging = m_dragging;
    return info;
}

void GestureInput::PointerDown(Vec2 screenPosition, double timeSeconds) {
    if (m_down) EndPress(m_lastPosition, m_lastTime, false);
    m_down = true;
    m_dragging = false;
    m_startPosition = m_lastPosition = screenPosition;
    m_startTime = m_lastTime = timeSeconds;
    m_recent.clear();
    m_recent.push_back({screenPosition, timeSeconds});
    Dispatch(MakeInfo(GestureType::Down, screenPosition, timeSeconds));
}

void GestureInput::PointerMove(Vec2 screenPosition, double timeSeconds) {
    if (!m_down) return;
    if (!m_dragging) {
        Vec2 d = screenPosition - m_startPosition;
        float threshold = m_settings.dragThresholdPixels;
        // The limit itself is not yet a drag: at a threshold of 10, a move of (6, 8) compares 100
        // > 100, which is false. Once set, the flag holds for the press even if the finger
        // returns.
        m_dragging = d.x * d.x + d.y * d.y > threshold * threshold;
    }
    // Built before m_lastPosition moves on, or deltaPosition would be zero.
    GestureInfo info = MakeInfo(GestureType::Drag, screenPosition, timeSeconds);
    m_lastPosition = screenPosition;
    m_lastTime = timeSeconds;
    m_recent.push_back({screenPosition, timeSeconds});
    // Reports older than the window can no longer count towards a flick.
    double oldest = timeSeconds - m_settings.flickWindowSeconds;
    std::erase_if(m_recent, [oldest](const Sample& s) { return s.timeSeconds < oldest; });
    if (m_dragging) Dispatch(info);
}

Vec2 GestureInput::ReleaseVelocity(Vec2 position, double timeSeconds) const {
    double oldest = timeSeconds - m_settings.flickWindowSeconds;
    // Samples are kept in report order, so the first one inside the window is the oldest. With a
    // 0.25 s window, a sample at x 100 taken 0.1 s before a release at x 250 gives 150 / 0.1 =
    // 1500 pixels per second.
    for (const Sample& s : m_recent) {
        if (s.timeSeconds < oldest) continue;
        double dt = timeSeconds - s.timeSeconds;
        // Reports with the same timestamp say nothing about speed.
        if (dt < 1e-4) return {};
        Vec2 d = position - s.position;
        return {static_cast<float>(d.x / dt), static_cast<float>(d.y / dt)};
    }
    return {};
}

void GestureInput::EndPress(Vec2 position, double timeSeconds, bool allowFlick) {
    GestureInfo info = MakeInfo(GestureType::Up, position, timeSeconds);
    info.velocity = ReleaseVelocity(position, timeSeconds);
    bool dragging = m_dragging;
    // The release point itself may cross the threshold with no such move reported before it, so a
    // press can flick without having sent a Drag.
    if (!dragging) {
        Vec2 d = position - m_startPosition;
        float threshold = m_settings.dragThresholdPixels;
        dragging = d.x * d.x + d.y * d.y > threshold * threshold;
        info.isDragging = dragging;
    }
    // Cleared before Dispatch, since a listener may start a new press that clearing afterwards
    // would wipe; info already holds its own copies.
    m_down = false;
    m_dragging = false;
    m_recent.clear();
    Dispatch(info);
    float speed = std::hypot(info.velocity.x, info.velocity.y);
    if (allowFlick && dragging && speed >= m_settings.flickMinSpeedPixelsPerSecond) {
        info.type = GestureType::Flick;
        Dispatch(info);
    }
}

void GestureInput::PointerUp(Vec2 screenPosition, double timeSeconds) {
    if (!m_down) return;
    EndPress(screenPosition, timeSeconds, true);
}

void GestureInput::Cancel() {
    if (!m_down) return;
    // Ending at the last reported position makes the delta of this Up zero.
    EndPress(m_lastPosition, m_lastTime, false);
}

}  // namespace engine
