#pragma once
// The shipped workshop as the screen shows it: where its controls and its toys are drawn, in pixels, for
// a window of a given size. A control is every active object under "HUD" that takes a press (it has a
// collider), the coins and the volume lever, and every screen-space element on the canvas but the fade.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {
class GameObject;
class TextMesh;
namespace test {
class TestHost;
}
}  // namespace engine

namespace e2e {

// A window shape, pixels, and its name in test names ("540x960").
struct Window {
    int width, height;
};
std::string Name(const Window& w);
constexpr float kSlack = 0.5f;  // pixels: rounding at the window's edge

struct DrawnControl {
    std::string path;
    engine::Rect rect;  // pixels, lower-left origin
    const engine::GameObject* object;
};

// The screen rectangle of what an object and its children draw, through the camera that draws it (or of
// its canvas rectangle, with its children's, for a screen-space element); false when nothing is drawn.
bool DrawnRect(engine::test::TestHost& host, const engine::GameObject& object, engine::Rect& rect);
std::vector<DrawnControl> DrawnControls(engine::test::TestHost& host);
// The rectangle that holds every toy of the catalogue standing on the workbench, as the main camera shows
// it where it starts.
engine::Rect ToysAtStart(engine::test::TestHost& host);
bool Overlap(const engine::Rect& a, const engine::Rect& b);

// The least height of a line of text on the screen, pixels: what the smallest window leaves of the
// workshop's smallest text.
constexpr float kSmallestText = 12.0f;
// The height of one line of `text` on the screen, pixels, through the camera that draws it (0 when none
// does).
float LinePixels(engine::test::TestHost& host, const engine::TextMesh& text);

// Where a label's letters are drawn, pixels (lower-left origin): what changes on the screen when the label
// is left out, only inside `within` when given (where the label can be, so that nothing else changing
// between the two frames counts). Needs a real (offscreen) renderer; steps the host two frames.
bool InkOf(engine::test::TestHost& host, engine::TextMesh& label, engine::Rect& ink,
           const engine::Rect* within = nullptr);

}  // namespace e2e
