/*
 * Gives each object a slot in one shared table when it is built and returns the slot when the
 * object dies. The constructor copies the slot's generation, Invalidate raises the slot's own, and
 * Resolve and IsAlive compare the two. Freed slots are reused last in, first out, while instance
 * ids only count up.
 */
#include "engine/Object.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    uint64_t nextInstanceId = 1;
    uint64_t invalidations = 0;
};
// Never destroyed: objects held by other statics may still be torn down at exit after it.
SlotTable& Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}
}  // namespace

Object::Object() {
    SlotTable& t = Table();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    instanceId_ = t.nextInstanceId++;
}

Object::~Object() { Invalidate(); }

void Object::Invalidate() {
    SlotTable& t = Table();
    Slot& s = t.slots[slot_];
    // The destructor calls this again after an explicit Invalidate. By then the slot may belong to
    // a newer object, which this test keeps alive.
    if (s.object == this && s.generation == generation_) {
        s.object = nullptr;
        ++s.generation;
        ++t.invalidations;
        t.free.push_back(slot_);
    }
}

bool Object::IsAlive() const {
    const Slot& s = Table().slots[slot_];
    return s.object == this && s.generation == generation_;
}

uint64_t Object::Invalidations() { return Table().invalidations; }

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    SlotTable& t = Table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
