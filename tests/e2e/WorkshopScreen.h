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
namespace test {
class TestHost;
}
}  // namespace engine

namespace e2e {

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

}  // namespace e2e
