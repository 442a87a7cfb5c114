// Timed routines: C++20 coroutines hosted on a component and stepped by the engine between frames.
//
//   TimedRoutine LeveController::LoseScreen() {
//       co_await WaitForSeconds(4);   // scaled game time
//       EndScreen::Lose();
//   }
//
// A routine starts when its host's StartRoutine() takes it, runs at once to its first wait, and is then resumed by
// its scene's RoutineScheduler. A routine never resumes in the frame in which it started waiting, except after
// EndOfFrame(). Destroying or deactivating the host, or unloading the scene, destroys the routine's frame (and with
// it every local, such as a pending request) without resuming it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace ht {

class RoutineScheduler;
struct RoutineTask;

/// Refers to a started routine, for StopRoutine. A default handle refers to none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class TimedRoutine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
        std::exception_ptr error;

        TimedRoutine get_return_object() { return TimedRoutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle h) : handle_(h) {}
    TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    TimedRoutine(const TimedRoutine&) = delete;
    TimedRoutine& operator=(const TimedRoutine&) = delete;
    ~TimedRoutine() { Reset(); }

    bool Valid() const { return bool(handle_); }
    bool Done() const { return handle_ && handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine from another runs it inside the awaiting one's task; the awaiting routine goes on when it
    // ends (and sees its exception, if it threw).
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// What a suspended routine waits for; kept by its task.
struct RoutineWait {
    enum class Kind { None, Seconds, Until, NextFrame, EndOfFrame } kind = Kind::None;
    double wakeTime = 0;             // Seconds: scaled time at which to go on
    std::function<bool()> until;     // Until: tested once per frame
    long readyFrame = 0;             // the first frame in which the routine may go on
};

namespace detail {
// Records the wait on the routine's task and remembers which frame to resume.
void SuspendRoutine(TimedRoutine::promise_type& promise, std::coroutine_handle<> leaf, RoutineWait wait);
}

/// Waits this many seconds of scaled game time (time scale 0 freezes it).
struct WaitForSeconds {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the predicate holds; it is tested once per frame, from the next frame on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h);
    void await_resume() const noexcept {}
};

/// Goes on in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Goes on at the end of this frame, after every routine and before deferred destroys.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Something that finishes later, such as an HTTP request. `co_await operation` waits until it is done.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;

    struct Awaiter {
        const AsyncOperation& op;
        bool await_ready() const { return op.IsDone(); }
        void await_suspend(TimedRoutine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{*this}; }
};

}  // namespace ht
