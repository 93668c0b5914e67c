#pragma once
// Gesture input: the front end feeds raw pointer reports (one finger: the mouse on the desktop)
// with timestamps; GestureInput turns them into gestures and tells its listeners.
//
// Gestures, for one press:
//   Down   when the finger goes down;
//   Drag   on every move once the finger has moved more than dragThresholdPixels from where it
//          went down (the move that crosses the threshold is the first Drag);
//   Up     when the finger is lifted (also after a drag);
//   Flick  right after Up, when the press was a drag and the finger moved at least
//          flickMinSpeedPixelsPerSecond over the last flickWindowSeconds before the release
//          (measured from the oldest report inside that window to the release point).
// Positions are screen pixels with the origin at the top-left corner, y down.
//
// Listeners hear every gesture in ascending Order(); equal orders keep the order of registration.
// A listener whose IsGestureProcess(info) answers false is skipped for that gesture only; the
// others still hear it. A listener leaves the manager when it is destroyed (its destructor calls
// RemoveListener), so the manager never calls a dead listener.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine {

enum class GestureType { Down, Drag, Up, Flick };

// The gesture record handed to listeners; valid for the call.
struct GestureInfo {
    GestureType type = GestureType::Down;
    Vec2 screenPosition{};   // where the finger is now (pixels, top-left origin)
    Vec2 startPosition{};    // where it went down
    Vec2 deltaPosition{};    // movement since the previous report of this press
    Vec2 velocity{};         // pixels per second over the flick window (Up and Flick only)
    double timeSeconds = 0;
    double startTimeSeconds = 0;
    bool isDragging = false;  // moved past the drag threshold during this press
};

struct GestureSettings {
    float dragThresholdPixels = 10.0f;
    float flickWindowSeconds = 0.25f;
    float flickMinSpeedPixelsPerSecond = 1000.0f;
};

class GestureInput;

class GestureListener {
public:
    GestureListener() = default;
    // A copy (a cloned component) starts unregistered.
    GestureListener(const GestureListener&) {}
    GestureListener& operator=(const GestureListener&) { return *this; }
    virtual ~GestureListener();

    // Lower orders hear a gesture first.
    virtual int Order() const { return 0; }
    // Whether this listener wants this gesture; false skips it for this gesture.
    virtual bool IsGestureProcess(const GestureInfo& /*info*/) { return true; }
    virtual void OnGestureDown(const GestureInfo& /*info*/) {}
    virtual void OnGestureUp(const GestureInfo& /*info*/) {}
    virtual void OnGestureDrag(const GestureInfo& /*info*/) {}
    virtual void OnGestureFlick(const GestureInfo& /*info*/) {}

    bool IsRegistered() const { return m_registeredWith != nullptr; }

private:
    friend class GestureInput;
    GestureInput* m_registeredWith = nullptr;  // borrowed; cleared by whichever side goes first
};

class GestureInput {
public:
    GestureInput() = default;
    // Forgets its listeners (they read as unregistered afterwards).
    ~GestureInput();
    GestureInput(const GestureInput&) = delete;
    GestureInput& operator=(const GestureInput&) = delete;

    // The manager of this process, which the front end feeds and game listeners join.
    static GestureInput& Shared();

    // Adds a listener (borrowed: it must leave before it dies, which its destructor does). A
    // listener already registered here stays once; one registered with another manager moves.
    void AddListener(GestureListener& listener);
    // Removes it; unknown listeners are ignored. Safe from inside a gesture callback.
    void RemoveListener(GestureListener& listener);
    std::size_t ListenerCount() const;

    // Raw pointer reports from the front end; timeSeconds is any monotonic clock in seconds.
    // A down while already down ends the old press first (Up, no Flick). Moves and ups without a
    // press are ignored.
    void PointerDown(Vec2 screenPosition, double timeSeconds);
    void PointerMove(Vec2 screenPosition, double timeSeconds);
    void PointerUp(Vec2 screenPosition, double timeSeconds);
    // Ends a press without a flick (the window lost focus): listeners hear Up at the last position.
    void Cancel();
    bool IsPointerDown() const { return m_down; }

    GestureSettings& Settings() { return m_settings; }
    const GestureSettings& Settings() const { return m_settings; }

private:
    struct Entry {
        GestureListener* listener;  // nullptr once removed during a dispatch
        std::uint64_t sequence;
    };
    struct Sample {
        Vec2 position;
        double timeSeconds;
    };
    void Dispatch(const GestureInfo& info);
    void Compact();
    bool IsStillRegistered(std::uint64_t sequence) const;
    GestureInfo MakeInfo(GestureType type, Vec2 position, double timeSeconds) const;
    Vec2 ReleaseVelocity(Vec2 position, double timeSeconds) const;
    void EndPress(Vec2 position, double timeSeconds, bool allowFlick);

    std::vector<Entry> m_entries;
    std::uint64_t m_nextSequence = 1;
    int m_dispatchDepth = 0;
    GestureSettings m_settings;

    bool m_down = false;
    bool m_dragging = false;
    Vec2 m_startPosition{};
    double m_startTime = 0;
    Vec2 m_lastPosition{};
    double m_lastTime = 0;
    std::vector<Sample> m_recent;  // reports of this press inside the flick window
};

}  // namespace engine
