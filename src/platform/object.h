#pragma once
// Identity of engine objects (nodes and components) and the weak handles that point at them.
// A handle is {index, generation} into one process-wide slot table; it reads as empty once its
// target is gone, so game code can keep references across frames without owning anything.
#include <cstdint>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;  // 0 is the null id
    std::uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object {
public:
    Object();
    // A copy is a new object with a new identity.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return m_id; }

private:
    ObjectId m_id;
};

// The live object for an id, or nullptr when the id is null or its object was destroyed.
Object* LookupObject(ObjectId id);
// Number of live objects (leak checks in tests and benchmarks).
std::uint32_t LiveObjectCount();

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : m_id(target ? target->Id() : ObjectId{}) {}  // NOLINT: implicit by design

    // The target, or nullptr once it was destroyed. The pointer is borrowed for the current call.
    T* Get() const { return static_cast<T*>(LookupObject(m_id)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.m_id == b.m_id; }

private:
    ObjectId m_id;
};

}  // namespace engine
