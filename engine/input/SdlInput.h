#pragma once
// Turns SDL's mouse, wheel and touch events into the host's Input (see DesktopPointer for the desktop
// mapping). Real touch screens report fingers directly: every finger down is a touch, the first one
// is the primary pointer. Esc (and a phone's back button) is the back key. Window coordinates (points,
// y down) become pixels with y up.
#include <SDL.h>

#include <vector>

#include "engine/input/DesktopPointer.h"
#include "engine/input/Input.h"

namespace engine {

class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input), mouse_(input) {}

    // Pixel size of the drawable and the window's size in points, for the conversion.
    void SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    void BeginFrame() { mouse_.BeginFrame(); }
    // Feeds one event; returns true when it was a pointer event.
    bool Handle(const SDL_Event& e);

private:
    Vec2 FromWindow(float x, float y) const;
    Vec2 FromTouch(float x, float y) const;
    void HandleFinger(const SDL_TouchFingerEvent& f);
    struct Finger {
        SDL_FingerID id;
        Vec2 position;
    };
    Input& input_;
    DesktopPointer mouse_;
    std::vector<Finger> fingers_;
    float pixelWidth_ = 1, pixelHeight_ = 1, scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
