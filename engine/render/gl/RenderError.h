#pragma once
// Failures of the graphics backend: no display, no GL context, a shader that does not build.
#include <stdexcept>

namespace engine {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No display to open a window on (no X11 or Wayland session).
class DisplayUnavailable : public RenderError {
public:
    using RenderError::RenderError;
};

}  // namespace engine
