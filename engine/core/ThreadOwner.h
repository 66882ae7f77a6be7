#pragma once
// Which thread may use an object that is not safe to share between threads: the thread that made the
// ThreadOwner, until it lets go (Release) and another thread takes it (Take). Copies share one state, so
// that the parts of one whole (the host's services, its log, its data folder) change hands together.
//
// Checking builds (SWIRLKIT_CHECKED, the ci and sanitize presets) enforce it: Check from any other thread,
// or while nobody owns, prints the function and both threads to stderr and aborts. Other builds check
// nothing and cost nothing.
#include <atomic>
#include <memory>
#include <thread>

namespace engine {

class ThreadOwner {
public:
    ThreadOwner();  // owned by the calling thread

    // Aborts in checking builds unless the calling thread owns; `function` names the caller in the message.
    void Check([[maybe_unused]] const char* function) const {
#ifdef SWIRLKIT_CHECKED
        if (owner_->load(std::memory_order_acquire) != std::this_thread::get_id()) Fail(function);
#endif
    }
    // Whether the calling thread owns now (in every build).
    bool CallerOwns() const {
        return owner_->load(std::memory_order_acquire) == std::this_thread::get_id();
    }

    // The owner lets go: no thread owns until one calls Take.
    void Release();
    // The calling thread becomes the owner; in checking builds, aborts when another thread still owns.
    void Take();

private:
    [[noreturn]] void Fail(const char* function) const;
    std::shared_ptr<std::atomic<std::thread::id>> owner_;
};

}  // namespace engine
