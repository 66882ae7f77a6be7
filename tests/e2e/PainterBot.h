#pragma once
// A player who paints orders in the workshop with nothing but the pointer. It presses objects where they
// show on the screen, drags beside the toy to turn the camera, picks colours from the palette choices and
// cells, and paints by pressing on the toy where the wanted texel shows, one texel a frame as the painter
// paints. To find a texel it still has to paint it turns the camera to face that part of the toy, as a
// player who knows the order's picture does. It reads the scene only to decide where to point and where to
// look from; every change it makes goes through the pointer.
//   PainterBot bot(host, 4000);
//   bot.Tap("HUD/Notes/NoteA/Take");
//   bot.PaintToMatch();
// Every move throws std::runtime_error when the frame bound is spent or the scene lacks what it needs.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class Texture;
namespace test {
class TestHost;
}
}  // namespace engine
class Settings;

namespace e2e {

class PainterBot {
public:
    PainterBot(engine::test::TestHost& host, int frameBound);

    // Presses and releases the pointer on an object's screen point (the centre of its drawn bounds, through
    // the camera that draws it); throws when the press would go elsewhere.
    void Tap(const std::string& path);
    // Buys palette p from its box when it is not owned yet; throws when its choice does not show after.
    void BuyPalette(int p);
    // Paints the toy on the workbench until its texture matches the current order's finished one.
    void PaintToMatch();

    // The palettes (numbers in Settings' list) that hold the colours the current order asks for.
    std::vector<int> PalettesNeeded() const;
    int Frames() const { return frames_; }
    void Step(int frames = 1);

private:
    struct Shade {  // where a colour is: palette p, cell c
        int palette = -1, cell = -1;
    };
    struct Sample {  // a point of the toy's mesh and its face's normal (its own space) showing `texel`
        int texel;
        engine::Vec3 local, normal;
    };
    struct View {  // where the camera stands round its pivot, degrees
        float turn = 0.0f, tilt = 0.0f;
        bool operator==(const View&) const = default;
    };
    struct Aim {
        int texel;
        engine::Vec2 screen;
    };

    Settings& settings() const;
    engine::Camera& camera() const;
    engine::GameObject& toy() const;
    engine::Texture& painted() const;
    const engine::Texture& wanted() const;
    engine::Vec2 Screen() const;
    Shade Find(engine::Color32 colour) const;
    void Choose(Shade shade);
    void SampleToy();
    std::vector<int> WrongTexels() const;
    std::vector<Aim> Visible(engine::Color32 colour) const;
    bool Shows(int texel, const engine::Vec2& screen) const;
    void Stroke(const std::vector<Aim>& aims);
    bool PaintVisible();
    void Turn(const engine::Vec2& pixelsPerFrame, int frames);
    engine::Vec2 EmptySpot(const engine::Vec2& travel) const;
    View CurrentView() const;
    void Calibrate();
    void MoveTo(const View& view);
    void Settle();
    bool NextView(View& view);
    bool WouldShow(const View& view, const Sample& sample) const;

    engine::test::TestHost& host_;
    int frameBound_;
    int frames_ = 0;
    int currentPalette_ = 0;
    std::vector<Sample> samples_;
    engine::GameObject* toy_ = nullptr;  // while painting
    engine::Camera* camera_ = nullptr;
    engine::Texture* painted_ = nullptr;
    const engine::Texture* wanted_ = nullptr;
    std::vector<std::pair<int, View>> tried_;  // a texel and a view it was looked for from
    engine::Vec2 dragSign_{1.0f, 1.0f};        // which way a drag of +1 pixel turns and tilts the view
};

}  // namespace e2e
