/*
 * Gives each Object a slot in one shared table when it is constructed and takes the slot back when
 * it is destroyed. LookupObject compares the generation in an id with the slot's current one, so
 * slots can be reused without old ids finding the new occupant.
 */
#include "platform/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{1};  // slot 0 stays empty: index 0 is null
    std::vector<std::uint32_t> freeList;
    std::uint32_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

// The first object gets {1, 1}. Its destruction moves slot 1 to generation 2, so the next object
// gets {1, 2} while a kept {1, 1} finds nothing.
ObjectId Allocate(Object* object) {
    SlotTable& t = Table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

}  // namespace

Object::Object() : m_id(Allocate(this)) {}

Object::Object(const Object&) : m_id(Allocate(this)) {}

Object::~Object() {
    SlotTable& t = Table();
    Slot& slot = t.slots[m_id.index];
    assert(slot.object == this && "object slot corrupted");
    slot.object = nullptr;
    // A new generation makes every handle to this slot read as empty.
    ++slot.generation;
    t.freeList.push_back(m_id.index);
    --t.live;
}

Object* LookupObject(ObjectId id) {
    if (id.index == 0) return nullptr;
    SlotTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::uint32_t LiveObjectCount() { return Table().live; }

}  // namespace engine
