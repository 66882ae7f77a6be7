#include "engine/render/gl/FrameFences.h"

namespace engine::gl {

#ifndef __EMSCRIPTEN__
namespace {
// Far beyond any frame; a wait this long means the driver is stuck, and the frame goes on without it.
constexpr GLuint64 kMostWaitNs = 10'000'000'000ull;
}  // namespace
#endif

FrameFences::~FrameFences() {
    for (GLsync f : pending_) glDeleteSync(f);
}

bool FrameFences::EndFrame() {
#ifdef __EMSCRIPTEN__
    // WebGL never blocks on a fence (its longest client wait is 0), and the browser paces the page's frames.
    return true;
#else
    bool waited = true;
    while (pending_.size() >= kInFlight) {
        const GLenum r = glClientWaitSync(pending_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, kMostWaitNs);
        waited = waited && (r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED);
        glDeleteSync(pending_.front());
        pending_.pop_front();
    }
    if (GLsync f = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) pending_.push_back(f);
    return waited;
#endif
}

}  // namespace engine::gl
