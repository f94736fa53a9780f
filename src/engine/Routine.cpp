/*
 * Runs coroutines as entries in one scheduler list. Start takes over the routine's frame, appends
 * an entry and resumes it up to its first wait; a co_await that suspends leaves a WaitState in the
 * entry. Tick walks the list in start order and resumes entries whose wait is over, while a
 * routine waiting for another is woken by Finish. Ended entries are only marked and leave the list
 * after the outermost Tick, so indices hold during a walk. The list is shared without locking, so
 * it must be used from one thread.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace detail {

struct RoutineEntry {
    uint64_t id = 0;
    uint64_t parent = 0;  // set when started as a nested routine
    Component* owner = nullptr;
    uint32_t ownerSlot = 0;
    uint32_t ownerGeneration = 0;
    Routine::Handle handle;
    WaitState wait;
    bool running = false;
    // Set when a stop is asked for. A routine that is running cannot have its frame destroyed
    // under it, so Resume reads this flag once the routine has suspended.
    bool stopped = false;
    bool finished = false;

    // Compares the pointer with what the slot and generation resolve to and does not dereference
    // it, so it can be asked after the owner is gone.
    bool OwnerAlive() const { return owner && Object::Resolve(ownerSlot, ownerGeneration) == owner; }
};

namespace {

// Frames are kept in classes of 64 bytes up to 4 KiB; larger ones go straight to the heap.
// Sanitized builds skip the lists so that a use of a destroyed frame is still reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 64;

struct FreeFrameNode {
    FreeFrameNode* next;
};

// Trivially destructible on purpose: a routine destroyed late at exit still finds its list.
thread_local FreeFrameNode* tFreeFrames[kFrameClasses] = {};

// Rounds up to whole classes: 1 to 64 bytes give 1, 65 gives 2, 4096 gives 64, and 4097 gives 65,
// which is past the lists.
std::size_t FrameClassOf(std::size_t size) { return (size + kFrameClass - 1) / kFrameClass; }

}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t c = FrameClassOf(size);
    if (!kPoolFrames || c == 0 || c > kFrameClasses) return ::operator new(size);
    FreeFrameNode*& head = tFreeFrames[c - 1];
    if (FreeFrameNode* node = head) {
        head = node->next;
        return node;
    }
    // Allocates the full class size, not the requested one, because the block may later serve any
    // frame of the same class.
    return ::operator new(c * kFrameClass);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = FrameClassOf(size);
    if (!kPoolFrames || c == 0 || c > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    // The link is written into the dead frame's own memory, so keeping it needs no allocation. The
    // size must be the one given to AllocateFrame, or the block lands in the wrong class.
    auto* node = static_cast<FreeFrameNode*>(frame);
    node->next = tFreeFrames[c - 1];
    tFreeFrames[c - 1] = node;
}

}  // namespace detail

namespace {

using detail::RoutineEntry;
using detail::WaitKind;

struct Scheduler {
    // Held by pointer so that an entry keeps its address when the vector grows; each started
    // routine's promise points at its entry.
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    std::vector<std::unique_ptr<RoutineEntry>> spare;  // finished entries, reused by the next starts
    uint64_t nextId = 1;
    int depth = 0;  // > 0 while a tick walks the list

    RoutineEntry* Find(uint64_t id) {
        for (auto& e : entries)
            if (e->id == id && !e->finished) return e.get();
        return nullptr;
    }
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

// Can be called again on a finished entry without counting the end twice. The routine must be
// suspended, since destroying the frame of a running coroutine is undefined behaviour.
void Destroy(RoutineEntry* e) {
    if (!e->finished && e->OwnerAlive()) Routines::NoteEnded(e->owner);
    e->finished = true;
    e->wait = {};
    if (e->handle) {
        e->handle.destroy();
        e->handle = {};
    }
}

void Resume(RoutineEntry* e);

void StopEntry(RoutineEntry* e) {
    if (e->finished) return;
    e->stopped = true;
    // Nested routines die with the routine that awaits them.
    for (size_t i = 0; i < S().entries.size(); ++i) {
        RoutineEntry* c = S().entries[i].get();
        if (c->parent == e->id && !c->finished) StopEntry(c);
    }
    // A routine that stops itself is still on the call stack here, so it is only marked, and
    // Resume destroys it at its next suspension.
    if (!e->running) Destroy(e);
}

// Wakes both a parent awaiting a nested routine and routines awaiting the handle. A woken routine
// may finish in turn and wake its own waiters, so a whole chain can unwind within one tick.
void Finish(RoutineEntry* e) {
    uint64_t id = e->id;
    Destroy(e);
    // Wake whatever awaited this routine, as if the call it made had returned.
    for (size_t i = 0; i < S().entries.size(); ++i) {
        RoutineEntry* w = S().entries[i].get();
        if (!w->finished && !w->running && w->wait.kind == WaitKind::Child && w->wait.child == id) {
            if (w->OwnerAlive()) {
                Resume(w);
            } else {
                StopEntry(w);
            }
        }
    }
}

void Resume(RoutineEntry* e) {
    // Cleared before resuming, because the routine stores its next wait while it runs; clearing
    // afterwards would lose it.
    e->wait = {};
    e->running = true;
    e->handle.resume();
    e->running = false;
    // A routine ended by an exception also counts as done, since the exception is logged and
    // swallowed, so its waiters wake as after a normal end.
    if (e->stopped || e->handle.done()) {
        if (e->stopped) {
            Destroy(e);
        } else {
            Finish(e);
        }
    }
}

// With a wait begun in frame 10, NextFrame is ready from frame 11, while EndOfFrame is ready in
// the end-of-frame pass of frame 10 itself.
bool Ready(const RoutineEntry& e, bool endOfFrame) {
    const auto& w = e.wait;
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame && w.frame <= Time::frameCount();
    switch (w.kind) {
        case WaitKind::Ready: return true;
        case WaitKind::Frame: return w.frame < Time::frameCount();
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Seconds: return Time::timeAsDouble() + Time::kWaitSlack >= w.until;
        case WaitKind::Realtime: return Time::realtimeAsDouble() + Time::kWaitSlack >= w.until;
        case WaitKind::Until: return w.predicate && w.predicate();
        case WaitKind::While: return !w.predicate || !w.predicate();
        case WaitKind::Operation: return !w.operation || w.operation->isDone();
        // Not polled: Finish resumes these directly.
        case WaitKind::Child: return false;
    }
    return false;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // Frees a frame that was never handed over, for example when Start turns down a dead owner.
    // After Release the handle is empty and the scheduler owns the frame.
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("Routine ended by an exception: ") + ex.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

namespace detail {

void SetWait(Routine::promise_type& promise, WaitState&& wait) {
    if (promise.entry) promise.entry->wait = std::move(wait);
}

bool StartChild(Routine::promise_type& promise, Routine&& child) {
    RoutineEntry* parent = promise.entry;
    if (!parent || !child.valid()) return false;
    // Start already runs the child to its first wait. If the child ends there, Find returns null
    // and the false result lets the parent go on without suspending.
    Coroutine c = Routines::Start(parent->owner, std::move(child));
    RoutineEntry* e = S().Find(c.id);
    if (!e) return false;  // already over
    e->parent = parent->id;
    parent->wait = {};
    parent->wait.kind = WaitKind::Child;
    parent->wait.child = c.id;
    return true;
}

bool IsFinished(uint64_t id) { return S().Find(id) == nullptr; }

bool ChildAwaiter::await_suspend(Routine::Handle h) { return StartChild(h.promise(), std::move(child)); }

}  // namespace detail

using detail::WaitAwaiter;
using detail::WaitState;

WaitAwaiter<NextFrame> Routine::promise_type::await_transform(NextFrame) {
    WaitState w;
    w.kind = WaitKind::Frame;
    w.frame = Time::frameCount();
    return {std::move(w)};
}

WaitAwaiter<EndOfFrame> Routine::promise_type::await_transform(EndOfFrame) {
    WaitState w;
    w.kind = WaitKind::EndOfFrame;
    w.frame = Time::frameCount();
    return {std::move(w)};
}

WaitAwaiter<WaitForSeconds> Routine::promise_type::await_transform(WaitForSeconds s) {
    WaitState w;
    w.kind = WaitKind::Seconds;
    // The deadline is absolute and counted from the moment of the await: 0.5 seconds awaited at
    // time 2.0 ends at 2.5, less the slack that Ready allows.
    w.until = Time::timeAsDouble() + s.seconds;
    return {std::move(w)};
}

WaitAwaiter<WaitForSecondsRealtime> Routine::promise_type::await_transform(WaitForSecondsRealtime s) {
    WaitState w;
    w.kind = WaitKind::Realtime;
    w.until = Time::realtimeAsDouble() + s.seconds;
    return {std::move(w)};
}

WaitAwaiter<WaitUntil> Routine::promise_type::await_transform(WaitUntil u) {
    // The predicate is tried at once, and if it holds the routine goes on without suspending. An
    // empty predicate counts as met, here and in WaitWhile.
    bool ready = !u.predicate || u.predicate();
    WaitState w;
    w.kind = WaitKind::Until;
    w.predicate = std::move(u.predicate);
    return {std::move(w), ready};
}

WaitAwaiter<WaitWhile> Routine::promise_type::await_transform(WaitWhile u) {
    bool ready = !u.predicate || !u.predicate();
    WaitState w;
    w.kind = WaitKind::While;
    w.predicate = std::move(u.predicate);
    return {std::move(w), ready};
}

WaitAwaiter<Coroutine> Routine::promise_type::await_transform(Coroutine c) {
    // Ids of ended routines and the empty id 0 are not found, so awaiting them continues at once.
    bool ready = detail::IsFinished(c.id);
    WaitState w;
    w.kind = WaitKind::Child;
    w.child = c.id;
    return {std::move(w), ready};
}

WaitAwaiter<AsyncOperation> Routine::promise_type::AwaitOperation(AsyncOperationPtr op) {
    bool ready = !op || op->isDone();
    WaitState w;
    w.kind = WaitKind::Operation;
    w.operation = std::move(op);
    return {std::move(w), ready};
}

Coroutine Routines::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->IsAlive()) return {};
    std::unique_ptr<RoutineEntry> entry;
    if (!S().spare.empty()) {
        entry = std::move(S().spare.back());
        S().spare.pop_back();
        *entry = RoutineEntry{};
    } else {
        entry = std::make_unique<RoutineEntry>();
    }
    // Ids are not reused, so an old handle cannot match a recycled entry. Counting from 1 leaves 0
    // for "no routine" and "no parent".
    entry->id = S().nextId++;
    entry->owner = owner;
    entry->ownerSlot = owner->slot();
    entry->ownerGeneration = owner->generation();
    entry->handle = routine.Release();
    entry->handle.promise().entry = entry.get();
    // Counted before the first resume, because the routine may end during it and NoteEnded then
    // takes the count back down.
    ++owner->runningRoutines_;
    RoutineEntry* e = entry.get();
    uint64_t id = e->id;
    S().entries.push_back(std::move(entry));
    Resume(e);
    return Coroutine{id};
}

void Routines::Stop(Coroutine routine) {
    if (RoutineEntry* e = S().Find(routine.id)) StopEntry(e);
}

void Routines::StopAll(const Component* owner) {
    // The count spares owners without routines a walk through the whole list.
    if (!owner || owner->runningRoutines_ == 0) return;
    for (size_t i = 0; i < S().entries.size(); ++i) {
        RoutineEntry* e = S().entries[i].get();
        if (e->owner == owner && !e->finished) StopEntry(e);
    }
}

void Routines::Tick(bool endOfFrame) {
    Scheduler& s = S();
    ++s.depth;
    // Routines started during this walk already ran up to their first wait.
    const size_t count = s.entries.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (e->finished || e->running) continue;
        if (!e->OwnerAlive()) {
            StopEntry(e);
            continue;
        }
        if (Ready(*e, endOfFrame)) Resume(e);
    }
    --s.depth;
    if (s.depth == 0) {
        // Compacted only when no walk is under way, as moving entries would shift the indices in
        // use. With A live, B finished and C live, B goes to the spares, C moves to index 1 and
        // the list shrinks to 2.
        auto& v = s.entries;
        // Keeps the start order of the live ones and moves the finished ones to the spares.
        size_t kept = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i]->finished) {
                s.spare.push_back(std::move(v[i]));
            } else {
                if (kept != i) v[kept] = std::move(v[i]);
                ++kept;
            }
        }
        v.resize(kept);
    }
}

void Routines::NoteEnded(Component* owner) {
    if (owner->runningRoutines_ > 0) --owner->runningRoutines_;
}

bool Routines::IsRunning(Coroutine routine) { return S().Find(routine.id) != nullptr; }

size_t Routines::Count() {
    size_t n = 0;
    for (auto& e : S().entries)
        if (!e->finished) ++n;
    return n;
}

void Routines::Reset() {
    // Destroys the frames outright, so it must not be called from inside a routine. nextId is left
    // alone, which keeps handles from before the reset from matching new routines.
    for (auto& e : S().entries) Destroy(e.get());
    S().entries.clear();
    S().spare.clear();
}

}  // namespace engine
