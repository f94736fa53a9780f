#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the world once per frame.
//
//   engine::Routine Blink() {
//       for (;;) { Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
//
// A started routine runs at once up to its first wait. Waits: NextFrame, EndOfFrame,
// WaitForSeconds (scaled time), WaitForSecondsRealtime, WaitUntil, WaitWhile, another Routine
// (runs as a nested routine; the caller continues when it ends), a Coroutine handle returned by
// StartCoroutine, or a std::shared_ptr to an AsyncOperation. Take parameters by value: a routine
// outlives the call that made it.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/AsyncOperation.h"

namespace engine {

class Component;

struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Coroutine a, Coroutine b) { return a.id == b.id; }
};

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

namespace detail {
struct RoutineEntry;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {

enum class WaitKind { Ready, Frame, EndOfFrame, Seconds, Realtime, Until, While, Operation, Child };

struct WaitState {
    WaitKind kind = WaitKind::Ready;
    int frame = 0;
    double until = 0.0;
    std::function<bool()> predicate;
    AsyncOperationPtr operation;
    uint64_t child = 0;
};

// Sets the current routine's wait; the scheduler reads it after the routine suspends.
void SetWait(Routine::promise_type& promise, WaitState&& wait);
// Starts `child` nested under the routine of `promise`; returns false if it already finished.
bool StartChild(Routine::promise_type& promise, Routine&& child);
bool IsFinished(uint64_t id);

template <class W>
struct WaitAwaiter {
    WaitState wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace detail

namespace detail {
// Coroutine frames come from per-size free lists, so that starting a routine in a busy round
// (every enemy volley starts one) allocates nothing once the lists are warm.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

struct Routine::promise_type {
    detail::RoutineEntry* entry = nullptr;

    static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    detail::WaitAwaiter<NextFrame> await_transform(NextFrame);
    detail::WaitAwaiter<EndOfFrame> await_transform(EndOfFrame);
    detail::WaitAwaiter<WaitForSeconds> await_transform(WaitForSeconds w);
    detail::WaitAwaiter<WaitForSecondsRealtime> await_transform(WaitForSecondsRealtime w);
    detail::WaitAwaiter<WaitUntil> await_transform(WaitUntil w);
    detail::WaitAwaiter<WaitWhile> await_transform(WaitWhile w);
    detail::WaitAwaiter<Coroutine> await_transform(Coroutine c);
    detail::ChildAwaiter await_transform(Routine&& child) { return detail::ChildAwaiter{std::move(child)}; }
    template <class Op, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
    detail::WaitAwaiter<AsyncOperation> await_transform(std::shared_ptr<Op> op) {
        return AwaitOperation(std::static_pointer_cast<AsyncOperation>(std::move(op)));
    }
    detail::WaitAwaiter<AsyncOperation> AwaitOperation(AsyncOperationPtr op);
};

template <class W>
void detail::WaitAwaiter<W>::await_suspend(Routine::Handle h) {
    SetWait(h.promise(), std::move(wait));
}

// The scheduler behind StartCoroutine; the world drives it.
class Routines {
public:
    static Coroutine Start(Component* owner, Routine routine);
    static void Stop(Coroutine routine);
    static void StopAll(const Component* owner);
    // Resumes every routine whose wait is over, in start order (EndOfFrame waits only when
    // `endOfFrame` is set).
    static void Tick(bool endOfFrame);
    static bool IsRunning(Coroutine routine);
    static size_t Count();
    static void Reset();
    // Internal: keeps the owner's count of running routines.
    static void NoteEnded(Component* owner);
};

}  // namespace engine
