#pragma once
// The base of everything that lives in the world, and the handle that other objects keep.
//
// Every object owns a slot in a process-wide table; the slot's generation changes when the
// object is destroyed, so a Ref taken earlier reads as empty from then on. That is how "a
// destroyed object compares as empty" works without reference counting.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ObjectSlab.h"

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects a pool builds go to its slab (see ObjectSlab); the rest to the heap.
    static void* operator new(std::size_t size) { return ObjectSlab::Allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ObjectSlab::Allocate(size, static_cast<std::size_t>(align));
    }
    static void operator delete(void* p, std::size_t size) noexcept {
        ObjectSlab::Release(p, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ObjectSlab::Release(p, size, static_cast<std::size_t>(align));
    }

    // Unique for the life of the process; never reused.
    uint64_t GetInstanceID() const { return instanceId_; }
    // False once the object has been destroyed (and from then on every Ref to it is empty).
    bool IsAlive() const;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // Marks the object dead: its slot's generation moves on. Called by the world.
    void Invalidate();

    // Look-up used by Ref: the object in a slot if the generation still matches.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    // How many objects have been marked dead so far: while it stays the same, every handle that
    // resolved still does (a count of live handles can be kept instead of resolving each again).
    static uint64_t Invalidations();

private:
    uint32_t slot_;
    uint32_t generation_;
    uint64_t instanceId_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    void Reset(T* p = nullptr) {
        if (!p) {
            ptr_ = nullptr;
            slot_ = 0;
            gen_ = 0;
            return;
        }
        const Object* o = p;
        ptr_ = p;
        slot_ = o->slot();
        gen_ = o->generation();
    }

    T* get() const {
        if (!ptr_) return nullptr;
        return Object::Resolve(slot_, gen_) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
