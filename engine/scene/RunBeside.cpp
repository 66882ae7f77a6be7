#include "engine/scene/RunBeside.h"

#include <exception>
#include <thread>

#include "engine/scene/Services.h"

namespace engine {

namespace {
// Takes the services back on the calling thread, also when `here` throws.
struct TakeBack {
    ThreadOwner& owner;
    ~TakeBack() { owner.Take(); }
};
}  // namespace

void RunBeside(Services& services, const std::function<void()>& helper, const std::function<void()>& here) {
#ifdef __EMSCRIPTEN__
    // The page runs on one thread: `here` first (it touches nothing of the services), then `helper`.
    (void)services;
    std::exception_ptr failed;
    try {
        here();
    } catch (...) {
        failed = std::current_exception();
    }
    try {
        helper();
    } catch (...) {
        if (!failed) failed = std::current_exception();
    }
    if (failed) std::rethrow_exception(failed);
#else
    ThreadOwner& owner = services.owner;
    owner.Release();
    const TakeBack takeBack{owner};
    std::exception_ptr failed;
    std::thread thread([&] {
        owner.Take();
        try {
            helper();
        } catch (...) {
            failed = std::current_exception();
        }
        owner.Release();
    });
    try {
        here();
    } catch (...) {
        thread.join();
        throw;
    }
    thread.join();
    if (failed) std::rethrow_exception(failed);
#endif
}

}  // namespace engine
