#pragma once
// The OpenGL API every GL source of the renderer includes, and the one place that knows which it is: on
// the desktop, libepoxy (OpenGL 3.3 core, or OpenGL ES 3.0 where only that opens, decided at run time); on
// the web, emscripten's OpenGL ES 3.0 on WebGL2.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// True on a desktop OpenGL context, false on OpenGL ES (always, on the web). Needs a current context.
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// glDepthRange: OpenGL ES has only the float form, desktop OpenGL 3.3 only the double one.
inline void SetDepthRange(float nearEnd, float farEnd) {
#ifdef __EMSCRIPTEN__
    glDepthRangef(nearEnd, farEnd);
#else
    if (epoxy_is_desktop_gl())
        glDepthRange(nearEnd, farEnd);
    else
        glDepthRangef(nearEnd, farEnd);
#endif
}

}  // namespace engine::gl
