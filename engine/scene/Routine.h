#pragma once
// Waiting routines as C++20 coroutines. A routine is started on a component; its first step runs at
// once, then it resumes on the main thread after each wait:
//   co_await WaitSeconds{0.05f};  // the first frame at which that much game time has passed (>= 1 frame)
//   co_await NextFrame{};         // the next frame
//   co_await WaitUntil{pred};     // the first frame (>= 1 frame later) at which pred() is true
// Stopping a component's routines, or destroying the component, ends them: their frames are destroyed
// at the wait they were suspended in.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web build's libc++ (emscripten 3.1.6) has the coroutine library in its pre-standard place only.
#include <experimental/coroutine>
#endif

namespace engine {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

struct WaitSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// What a suspended routine waits for; filled by the awaiters below.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, Until } kind = Kind::None;
    float seconds = 0.0f;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds w) {
            wait = {RoutineWait::Kind::Seconds, w.seconds, {}};
            return {};
        }
        Awaiter await_transform(NextFrame) {
            wait = {RoutineWait::Kind::Frame, 0.0f, {}};
            return {};
        }
        Awaiter await_transform(WaitUntil w) {
            wait = {RoutineWait::Kind::Until, 0.0f, std::move(w.condition)};
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies one started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
