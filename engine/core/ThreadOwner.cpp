#include "engine/core/ThreadOwner.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace engine {

namespace {
std::string Named(std::thread::id id) {
    if (id == std::thread::id()) return "no thread";
    std::ostringstream out;
    out << "thread " << id;
    return out.str();
}
}  // namespace

ThreadOwner::ThreadOwner()
    : owner_(std::make_shared<std::atomic<std::thread::id>>(std::this_thread::get_id())) {}

void ThreadOwner::Release() {
    Check("ThreadOwner::Release");
    owner_->store(std::thread::id(), std::memory_order_release);
}

void ThreadOwner::Take() {
    const std::thread::id self = std::this_thread::get_id();
    [[maybe_unused]] const std::thread::id previous = owner_->exchange(self, std::memory_order_acq_rel);
#ifdef SWIRLKIT_CHECKED
    if (previous != std::thread::id() && previous != self) {
        owner_->store(previous, std::memory_order_release);
        Fail("ThreadOwner::Take");
    }
#endif
}

void ThreadOwner::Fail(const char* function) const {
    const std::string caller = Named(std::this_thread::get_id());
    const std::string owner = Named(owner_->load(std::memory_order_acquire));
    std::fprintf(stderr,
                 "swirlkit: %s was called on %s, but %s owns it: the host's services, its log and its data "
                 "folder belong to one thread at a time (ThreadOwner.h)\n",
                 function, caller.c_str(), owner.c_str());
    std::abort();
}

}  // namespace engine
