/*
 * Runs the enabled state, deferred destruction and timed routines of a component. Changes to the
 * enabled flag go through RefreshEnabledState, which pairs each OnEnable with at most one
 * OnDisable. DelayMethod and StartRoutine append entries to one list and register the component
 * with the engine; StepRoutines then advances them. Stopping only marks an entry, and the sweep at
 * the end of StepRoutines removes it.
 */
#include "platform/component.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

namespace engine {
namespace {
// Starts at 1 because 0 is the answer for a routine that could not start.
RoutineId g_nextRoutineId = 1;
}

Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

Component::~Component() {
    if (m_behaviourSlot >= 0) {
        if (Engine* engine = Engine::Current()) engine->UnregisterBehaviour(*this);
    }
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    RefreshEnabledState();
}

// Reports the last state acted on, not a fresh check of the node.
bool Component::IsActiveAndEnabled() const { return m_enabledCalled; }

// Compares the wanted state with the one last announced and calls back only on a difference, so
// repeated calls are harmless.
void Component::RefreshEnabledState() {
    bool want = m_awoken && m_enabled && !m_destroying && m_owner && m_owner->IsActiveInHierarchy() &&
                !m_owner->IsDestroying();
    if (want && !m_enabledCalled) {
        // Set before the callback, so an OnEnable that calls SetEnabled(false) gets its OnDisable
        // at once, nested inside.
        m_enabledCalled = true;
        OnEnable();
    } else if (!want && m_enabledCalled) {
        m_enabledCalled = false;
        OnDisable();
    }
}

void Component::Destroy() {
    if (m_destroying) return;
    // Set before queueing, so a second Destroy returns early and the component is queued once.
    m_destroying = true;
    if (Engine* engine = Engine::Current()) engine->QueueDestroy(*this);
}

// ---------------------------------------------------------------- timed routines

RoutineId Component::DelayMethod(float delaySeconds, std::function<void()> action, std::string name) {
    if (!m_owner || !m_owner->IsActiveInHierarchy()) {
        Log::Error(std::string("Routine: [") + TypeName() + "] cannot start on an inactive node " +
                   (m_owner ? m_owner->Name() : std::string("(none)")));
        return 0;
    }
    Engine* engine = Engine::Current();
    Routine r;
    r.id = g_nextRoutineId++;
    r.name = std::move(name);
    r.action = std::move(action);
    r.waitSeconds = delaySeconds;
    // StepRoutines skips an entry whose start frame is the current one, so a routine started by
    // another's callback waits for the next frame although the loop reaches it.
    r.startFrame = engine ? engine->FrameCount() : 0;
    m_routines.push_back(std::move(r));
    if (engine) engine->RegisterRoutineOwner(*this);
    return m_routines.back().id;
}

RoutineId Component::StartRoutine(std::string name, std::function<bool(float)> step) {
    if (!m_owner || !m_owner->IsActiveInHierarchy()) {
        Log::Error("Routine: [" + name + "] cannot start on an inactive node " +
                   (m_owner ? m_owner->Name() : std::string("(none)")));
        return 0;
    }
    Engine* engine = Engine::Current();
    Routine r;
    r.id = g_nextRoutineId++;
    r.name = std::move(name);
    r.step = std::make_shared<std::function<bool(float)>>(std::move(step));
    r.startFrame = engine ? engine->FrameCount() : 0;
    m_routines.push_back(std::move(r));
    if (engine) engine->RegisterRoutineOwner(*this);
    return m_routines.back().id;
}

void Component::StopRoutine(std::string_view name) {
    for (Routine& r : m_routines) {
        if (r.name == name) r.stopped = true;
    }
}

void Component::StopRoutine(RoutineId id) {
    for (Routine& r : m_routines) {
        if (r.id == id) r.stopped = true;
    }
}

void Component::StopAllRoutines() {
    for (Routine& r : m_routines) r.stopped = true;
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return std::any_of(m_routines.begin(), m_routines.end(), [&](const Routine& r) { return !r.stopped && r.name == name; });
}

std::size_t Component::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(m_routines.begin(), m_routines.end(), [](const Routine& r) { return !r.stopped; }));
}

void Component::StepRoutines(float deltaSeconds, std::uint64_t frame) {
    // A callback may start or stop routines, so entries are only marked here and swept at the end;
    // the shared callable is held here because the vector may grow during the call.
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        if (m_routines[i].stopped || m_routines[i].startFrame == frame) continue;
        if (m_routines[i].step) {
            auto step = m_routines[i].step;
            // Taken before the call, since the step may add routines and move the entries in
            // memory.
            RoutineId id = m_routines[i].id;
            bool more = (*step)(deltaSeconds);
            if (!more) StopRoutine(id);
        } else {
            Routine& r = m_routines[i];
            // With a wait of 0.6 and steps of 0.25 the total reaches 0.75 on the third step and
            // the action fires there. A zero or negative wait fires on the first step.
            r.elapsedSeconds += deltaSeconds;
            // The small margin absorbs float rounding of the fixed frame time (60 x 1/60 s).
            if (r.elapsedSeconds + 1e-6 >= r.waitSeconds) {
                // Marked before the call: the action then sees this routine as no longer running,
                // and r may dangle once the action starts another routine.
                r.stopped = true;
                // Moved to a local so the callable outlives any reallocation of the list while it
                // runs.
                auto action = std::move(r.action);
                if (action) action();
            }
        }
        // A callback that destroys the component keeps the remaining routines from running this
        // frame.
        if (m_destroying) break;
    }
    std::erase_if(m_routines, [](const Routine& r) { return r.stopped; });
}

}  // namespace engine
