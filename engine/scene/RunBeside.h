#pragma once
// Work for the host on a helper thread while the owner of the host's services does something else.
#include <functional>

namespace engine {

class Services;

// Runs `helper` on a new thread, which owns `services` (their lookups, their log, the profile folder)
// while it runs, and meanwhile `here` on the calling thread, which must own them when it calls and must
// touch nothing of them until this returns: checking builds abort when either thread breaks the rule.
// The calling thread owns the services again when this returns, however it returns. Rethrows what `here`
// threw, else what `helper` threw, once both have ended.
void RunBeside(Services& services, const std::function<void()>& helper, const std::function<void()>& here);

}  // namespace engine
