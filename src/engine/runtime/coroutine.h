#pragma once
// Timed routines as C++20 coroutines. A behaviour method returning Coroutine co_awaits one of the
// waits below; the engine resumes it in the frame's routine pass (see engine.h for the order).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, FixedUpdate, Until, Routine };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;           // ScaledSeconds: scaled time; RealSeconds: unscaled time
    uint64_t sinceFrame = 0;    // a wait never ends in the frame it began
    uint64_t routine = 0;       // Routine: id of the routine waited for
    std::function<bool()> predicate;
};

class Coroutine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    // Hands the frame over to the scheduler, which destroys it when the routine ends.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The routine a StartCoroutine call started; empty when it ended at once.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
// Stamps a wait onto the suspended routine; the scheduler reads it from the promise.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Ends in the first frame whose scaled time has reached the wait's start plus `seconds`.
detail::WaitAwaiter WaitForSeconds(float seconds);
// The same on unscaled time.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the next frame, at any time scale.
detail::WaitAwaiter NextFrame();
// Resumes after the next physics step.
detail::WaitAwaiter WaitForFixedUpdate();
// Resumes in the first later frame in which the predicate holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Resumes once another routine has ended (at once if it already has).
detail::WaitAwaiter WaitForRoutine(RoutineHandle routine);

}  // namespace engine
