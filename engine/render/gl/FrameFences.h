#pragma once
// Keeps the GL from running more than kInFlight frames behind the CPU. A window's buffer swap paces
// the frames by itself, but an offscreen context has no swap: without a wait, a software driver
// (llvmpipe) queues every frame's commands and their memory, and a long rendered run grows without
// bound. Each frame ends with a fence; when kInFlight fences are pending, the oldest is waited for.
#include <cstddef>
#include <deque>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class FrameFences {
public:
    static constexpr std::size_t kInFlight = 2;

    FrameFences() = default;
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;
    ~FrameFences();

    // After the frame's last command: fences it, first waiting for the oldest frame if kInFlight are
    // still pending. Returns false when a wait failed or ran out of time (the fence is dropped then).
    bool EndFrame();
    std::size_t Pending() const { return pending_.size(); }

private:
    std::deque<GLsync> pending_;
};

}  // namespace engine::gl
