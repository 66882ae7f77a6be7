#include "tests/e2e/PainterBot.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/core/Texture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerPressSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/common/Pallete.h"
#include "game/state/Settings.h"
#include "game/workshop/newTouchPainter.h"
#include "tests/support/TestHost.h"

namespace e2e {

namespace {

const std::string kHud = "HUD/";

// At 60 frames a second one pixel of drag turns the camera 1/6 degree: 30 pixels a frame turn 5 degrees.
constexpr float kDragPerFrame = 30.0f;
constexpr float kDegreesPerDragFrame = 5.0f;
constexpr int kFramesPerStroke = 8;  // 240 pixels: a drag that fits across the screen
// The views a texel is looked for from: turns and tilts every 10 degrees, the tilt within the camera's
// +-70; of those, the ones that face the texel's surface at least this much (cosine).
constexpr float kViewStep = 10.0f;
constexpr float kMaxTilt = 70.0f;
constexpr float kFacing = 0.05f;
// How far off the view's centre (radians, vertically and sideways) a point may be and still show.
constexpr float kHalfHeight = 0.28f, kHalfWidth = 0.16f;
constexpr float kPi = 3.14159265f;
// Where on a triangle the player aims: barycentric weights of its centre and of points toward its corners.
const engine::Vec3 kAimWeights[] = {
    {1.0f / 3, 1.0f / 3, 1.0f / 3}, {0.6f, 0.2f, 0.2f}, {0.2f, 0.6f, 0.2f}, {0.2f, 0.2f, 0.6f}};
constexpr float kScreenMargin = 10.0f;  // pixels
constexpr int kMostSettleFrames = 60;

int TexelOf(const engine::Texture& t, const engine::Vec2& uv) {
    // As the painter writes: truncated, then wrapped as the texture repeats.
    const int w = t.Width(), h = t.Height();
    const int x = static_cast<int>(uv.x * static_cast<float>(w)),
              y = static_cast<int>(uv.y * static_cast<float>(h));
    return ((y % h + h) % h) * w + (x % w + w) % w;
}

engine::Color32 Pixel(const engine::Texture& t, int texel) {
    return t.GetPixel32(texel % t.Width(), texel / t.Width());
}

// Whether an object only stands there to be seen: nothing on it reacts to a press.
bool Scenery(const engine::GameObject& object) {
    static const std::set<std::string> kInert = {"Transform",   "MeshFilter",     "MeshRenderer",
                                                 "BoxCollider", "SphereCollider", "MeshCollider"};
    for (const auto& c : object.Components())
        if (!kInert.count(c->TypeName())) return false;
    return true;
}

}  // namespace

PainterBot::PainterBot(engine::test::TestHost& host, int frameBound) : host_(host), frameBound_(frameBound) {}

void PainterBot::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (++frames_ > frameBound_)
            throw std::runtime_error("the painter used up its " + std::to_string(frameBound_) + " frames");
        host_.Step();
    }
}

engine::Vec2 PainterBot::Screen() const {
    return host_.services().settings.ScreenSize();
}

Settings& PainterBot::settings() const {
    return host_.Get<Settings>("Settings");
}

engine::Camera& PainterBot::camera() const {
    if (camera_) return *camera_;
    engine::Camera* cam = engine::Camera::Main(host_.scene());
    if (!cam) throw std::runtime_error("the workshop has no main camera");
    return *cam;
}

engine::GameObject& PainterBot::toy() const {
    if (toy_) return *toy_;
    engine::GameObject* t = host_.scene().FindWithTag("Paintable");
    if (!t) throw std::runtime_error("there is no toy on the workbench");
    return *t;
}

engine::Texture& PainterBot::painted() const {
    if (painted_) return *painted_;
    auto* rend = toy().GetComponent<engine::Renderer>();
    auto tex = rend && rend->material() ? rend->material()->MainTexture() : nullptr;
    if (!tex) throw std::runtime_error("the toy has no texture to paint");
    return *tex;
}

const engine::Texture& PainterBot::wanted() const {
    if (wanted_) return *wanted_;
    const Order* order = settings().GetCurrentOrder();
    if (!order || !order->fullTexture) throw std::runtime_error("no order is on the workbench");
    return *order->fullTexture;
}

void PainterBot::Tap(const std::string& path) {
    engine::GameObject& target = host_.Object(path);
    if (!target.ActiveInHierarchy()) throw std::runtime_error("'" + path + "' does not show");
    // Aimed through the camera that draws it; the press must land on it as the game routes presses.
    const engine::Vec2 at = engine::ScriptedInput::ScreenPointOf(target);
    const engine::GameObject* met = engine::PointerPressSystem::ObjectAt(host_.services(), host_.scene(), at);
    if (met != &target)
        throw std::runtime_error(path + " is hidden behind " +
                                 (met ? met->Path() : std::string("the interface or nothing")));
    host_.Press(at);
    Step();
    host_.Release();
    Step(2);
}

void PainterBot::BuyPalette(int p) {
    const std::string choice = kHud + "Palettes/Choice" + std::to_string(p);
    if (host_.Object(choice).ActiveInHierarchy()) return;
    Tap(kHud + "Palettes/Box" + std::to_string(p));
    if (!host_.Object(choice).ActiveInHierarchy())
        throw std::runtime_error("palette " + std::to_string(p) +
                                 " was bought, but its choice does not show");
}

PainterBot::Shade PainterBot::Find(engine::Color32 colour) const {
    const auto& palettes = settings().palletes;
    for (std::size_t p = 0; p < palettes.size(); ++p) {
        const auto* pallete = palettes[p] ? palettes[p]->GetComponent<Pallete>() : nullptr;
        for (std::size_t c = 0; pallete && c < pallete->colors.size(); ++c)
            if (engine::ToColor32(pallete->colors[c]) == colour)
                return {static_cast<int>(p), static_cast<int>(c)};
    }
    return {};
}

std::vector<int> PainterBot::PalettesNeeded() const {
    const Order* order = settings().GetCurrentOrder();
    if (!order) throw std::runtime_error("no order is on the workbench");
    std::vector<int> needed;
    const engine::Texture& full = *order->fullTexture;
    for (int texel = 0; texel < full.Width() * full.Height(); ++texel) {
        if (Pixel(full, texel) == Pixel(*order->emptyTexture, texel)) continue;
        const Shade shade = Find(Pixel(full, texel));
        if (shade.palette < 0)
            throw std::runtime_error("no palette has the colour of texel " + std::to_string(texel));
        if (std::find(needed.begin(), needed.end(), shade.palette) == needed.end())
            needed.push_back(shade.palette);
    }
    std::sort(needed.begin(), needed.end());
    return needed;
}

void PainterBot::Choose(Shade shade) {
    if (shade.palette != currentPalette_) {
        Tap(kHud + "Palettes/Choice" + std::to_string(shade.palette));
        currentPalette_ = shade.palette;
    }
    Tap(kHud + "Cells" + std::to_string(shade.palette) + "/Cell" + std::to_string(shade.cell));
    const auto* pallete =
        settings().palletes[static_cast<std::size_t>(shade.palette)]->GetComponent<Pallete>();
    const auto& painter = host_.Get<newTouchPainter>("CameraPivot/Main Camera");
    if (!(painter.color == pallete->colors[static_cast<std::size_t>(shade.cell)]))
        throw std::runtime_error("tapping cell " + std::to_string(shade.cell) + " of palette " +
                                 std::to_string(shade.palette) + " did not hand its colour to the painter");
}

// Points of every triangle of the toy (its centre and three points toward its corners, as a player may aim
// anywhere on it), each with the texel the painter's rule gives it.
void PainterBot::SampleToy() {
    const auto* filter = toy().GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->Uvs().empty())
        throw std::runtime_error("the toy has no mesh with texture coordinates");
    const engine::Mesh& mesh = *filter->sharedMesh;
    const auto& uv = mesh.Uvs();
    const auto& at = mesh.Vertices();
    const auto& idx = mesh.Indices();
    samples_.clear();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const engine::Vec3 a = at[idx[t]], b = at[idx[t + 1]], c = at[idx[t + 2]];
        const engine::Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-12f) continue;
        for (const engine::Vec3& w : kAimWeights)
            samples_.push_back(
                {TexelOf(wanted(), uv[idx[t]] * w.x + uv[idx[t + 1]] * w.y + uv[idx[t + 2]] * w.z),
                 a * w.x + b * w.y + c * w.z, glm::normalize(n)});
    }
}

std::vector<int> PainterBot::WrongTexels() const {
    const engine::Texture &have = painted(), &want = wanted();
    std::vector<int> wrong;
    for (int texel = 0; texel < want.Width() * want.Height(); ++texel)
        if (!(Pixel(have, texel) == Pixel(want, texel))) wrong.push_back(texel);
    return wrong;
}

// Whether a press at this screen point paints `texel`: the pointer's ray meets the toy first, there.
bool PainterBot::Shows(int texel, const engine::Vec2& screen) const {
    engine::RaycastHit hit;
    const engine::Ray ray = camera().ScreenPointToRay(screen, Screen());
    return host_.services().Get<engine::PhysicsWorld>().Raycast(ray, std::numeric_limits<float>::infinity(),
                                                                engine::LayerMask::SeenBy(camera()), hit) &&
           hit.gameObject() == &toy() && TexelOf(wanted(), hit.textureCoord) == texel &&
           engine::PointerPressSystem::ObjectAt(host_.services(), host_.scene(), screen) == &toy();
}

// Screen points that paint the wrong texels wanting `colour`, one per texel, as the camera stands now.
std::vector<PainterBot::Aim> PainterBot::Visible(engine::Color32 colour) const {
    const engine::Texture &have = painted(), &want = wanted();
    const engine::Transform& at = toy().transform();
    const engine::Vec2 screen = Screen();
    std::vector<bool> aimed(static_cast<std::size_t>(want.Width() * want.Height()), false);
    std::vector<Aim> aims;
    for (const Sample& s : samples_) {
        if (aimed[static_cast<std::size_t>(s.texel)] || !(Pixel(want, s.texel) == colour) ||
            Pixel(have, s.texel) == colour)
            continue;
        const engine::Vec3 p = camera().WorldToScreenPoint(at.TransformPoint(s.local), screen);
        const engine::Vec2 point(p.x, p.y);
        if (p.z <= 0.0f || point.x < kScreenMargin || point.y < kScreenMargin ||
            point.x > screen.x - kScreenMargin || point.y > screen.y - kScreenMargin ||
            !Shows(s.texel, point))
            continue;
        aimed[static_cast<std::size_t>(s.texel)] = true;
        aims.push_back({s.texel, point});
    }
    return aims;
}

// One press on the toy, moved from aim to aim, a frame each: the painter paints the texel under it.
void PainterBot::Stroke(const std::vector<Aim>& aims) {
    host_.Press(aims.front().screen);
    Step();
    for (std::size_t i = 1; i < aims.size(); ++i) {
        host_.Move(aims[i].screen);
        Step();
    }
    host_.Release();
    Step();
}

// Paints what this view shows of every colour still wrong; true when nothing is left to paint.
bool PainterBot::PaintVisible() {
    std::map<std::uint32_t, engine::Color32> colours;
    for (int texel : WrongTexels()) {
        const engine::Color32 c = Pixel(wanted(), texel);
        colours.emplace(static_cast<std::uint32_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a, c);
    }
    for (const auto& [key, colour] : colours) {
        const auto aims = Visible(colour);
        if (aims.empty()) continue;
        const Shade shade = Find(colour);
        if (shade.palette < 0) throw std::runtime_error("no palette has a colour the order asks for");
        Choose(shade);
        Stroke(aims);
    }
    return WrongTexels().empty();
}

// A place to press that turns the camera: no control there (on the screen or drawn by the controls'
// camera), the press meets nothing or scenery, and the drag stays on screen.
engine::Vec2 PainterBot::EmptySpot(const engine::Vec2& travel) const {
    const engine::Vec2 screen = Screen();
    for (float y = kScreenMargin; y < screen.y - kScreenMargin; y += 20.0f)
        for (float x = kScreenMargin; x < screen.x - kScreenMargin; x += 20.0f) {
            const engine::Vec2 p(x, y), end = p + travel;
            if (end.x < kScreenMargin || end.y < kScreenMargin || end.x > screen.x - kScreenMargin ||
                end.y > screen.y - kScreenMargin || engine::EventSystem::Raycast(host_.scene(), screen, p))
                continue;
            const engine::GameObject* met =
                engine::PointerPressSystem::ObjectAt(host_.services(), host_.scene(), p);
            if (!met || Scenery(*met)) return p;
        }
    throw std::runtime_error("no empty place on the screen to turn the camera from");
}

void PainterBot::Turn(const engine::Vec2& pixelsPerFrame, int frames) {
    engine::Vec2 at = EmptySpot(pixelsPerFrame * static_cast<float>(frames));
    host_.Press(at);
    Step();
    for (int i = 0; i < frames; ++i) {
        at += pixelsPerFrame;
        host_.Move(at);
        Step();
    }
    host_.Release();
    Step();
}

engine::Vec3 Outward(float turn, float tilt) {
    const float a = turn * kPi / 180.0f, e = tilt * kPi / 180.0f;
    return {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
}

// Read off where the camera stands: its direction from the pivot it turns about.
PainterBot::View PainterBot::CurrentView() const {
    const engine::Transform& cam = camera().transform();
    const engine::Vec3 out = glm::normalize(cam.Position() - cam.Parent()->Position());
    return {std::atan2(out.z, out.x) * 180.0f / kPi,
            std::asin(std::clamp(out.y, -1.0f, 1.0f)) * 180.0f / kPi};
}

// One short drag each way shows which way the view turns and tilts with the pointer.
void PainterBot::Calibrate() {
    const View before = CurrentView();
    Turn({kDragPerFrame, 0.0f}, 1);
    const View turned = CurrentView();
    Turn({0.0f, kDragPerFrame}, 1);
    const View tilted = CurrentView();
    dragSign_ = {std::remainder(turned.turn - before.turn, 360.0f) >= 0.0f ? 1.0f : -1.0f,
                 tilted.tilt - turned.tilt >= 0.0f ? 1.0f : -1.0f};
}

void PainterBot::MoveTo(const View& view) {
    const View now = CurrentView();
    const float turn = std::remainder(view.turn - now.turn, 360.0f), tilt = view.tilt - now.tilt;
    // In strokes short enough to fit on the screen.
    const auto drag = [&](float degrees, engine::Vec2 axis) {
        const int frames = static_cast<int>(std::ceil(std::abs(degrees) / kDegreesPerDragFrame));
        const engine::Vec2 step =
            frames > 0 ? axis * (degrees / kDegreesPerDragFrame * kDragPerFrame / static_cast<float>(frames))
                       : engine::Vec2(0);
        for (int done = 0; done < frames; done += kFramesPerStroke)
            Turn(step, std::min(kFramesPerStroke, frames - done));
    };
    drag(turn, {dragSign_.x, 0.0f});
    drag(tilt, {0.0f, dragSign_.y});
    Settle();
}

// The camera eases clear of obstacles after a turn; a player waits until the picture stands still.
void PainterBot::Settle() {
    engine::Vec3 was = camera().transform().Position();
    for (int i = 0; i < kMostSettleFrames; ++i) {
        Step();
        const engine::Vec3 now = camera().transform().Position();
        if (glm::distance(now, was) < 1e-4f) return;
        was = now;
    }
}

// Whether, from `view`, the line of sight to the sample meets the toy first, at that texel, near the
// middle of the picture. The camera's own distance from its pivot is kept.
bool PainterBot::WouldShow(const View& view, const Sample& sample) const {
    const engine::Transform& cam = camera().transform();
    const engine::Vec3 pivot = cam.Parent()->Position();
    const engine::Vec3 out = Outward(view.turn, view.tilt);
    const engine::Vec3 from = pivot + out * glm::distance(cam.Position(), pivot);
    const engine::Vec3 point = toy().transform().TransformPoint(sample.local);
    const engine::Vec3 normal = glm::normalize(toy().transform().TransformDirection(sample.normal));
    const engine::Vec3 sight = glm::normalize(point - from);
    if (std::abs(glm::dot(sight, normal)) < kFacing) return false;
    const engine::Vec3 ahead = -out, side = glm::normalize(glm::cross(engine::Vec3(0, 1, 0), ahead)),
                       up = glm::cross(ahead, side);
    const float depth = glm::dot(sight, ahead);
    if (depth <= 0.0f || std::abs(glm::dot(sight, up)) > kHalfHeight * depth ||
        std::abs(glm::dot(sight, side)) > kHalfWidth * depth)
        return false;
    engine::RaycastHit hit;
    return host_.services().Get<engine::PhysicsWorld>().Raycast(
               from, point - from, glm::distance(from, point) + 0.01f, engine::LayerMask::Default(), hit) &&
           hit.gameObject() == &toy() && TexelOf(wanted(), hit.textureCoord) == sample.texel;
}

// For the first texel still wrong that some untried view would show, the such view nearest the current
// one (the least dragging); false when no view is left for any of them.
bool PainterBot::NextView(View& view) {
    const View now = CurrentView();
    for (int texel : WrongTexels()) {
        float nearest = std::numeric_limits<float>::max();
        for (float tilt = -kMaxTilt; tilt <= kMaxTilt; tilt += kViewStep)
            for (float turn = -180.0f; turn < 180.0f; turn += kViewStep) {
                const View v{turn, tilt};
                const float away =
                    std::abs(std::remainder(turn - now.turn, 360.0f)) + std::abs(tilt - now.tilt);
                if (away >= nearest ||
                    std::find(tried_.begin(), tried_.end(), std::pair{texel, v}) != tried_.end())
                    continue;
                if (std::any_of(samples_.begin(), samples_.end(),
                                [&](const Sample& s) { return s.texel == texel && WouldShow(v, s); }))
                    nearest = away, view = v;
            }
        if (nearest < std::numeric_limits<float>::max()) {
            tried_.emplace_back(texel, view);
            return true;
        }
    }
    return false;
}

void PainterBot::PaintToMatch() {
    // The toy, its textures and the camera stay for the whole painting; looking them up for every aim
    // would take most of the time.
    toy_ = &toy();
    camera_ = &camera();
    painted_ = &painted();
    wanted_ = &wanted();
    tried_.clear();  // texels of an earlier order's toy
    SampleToy();
    Calibrate();
    View view;
    while (!PaintVisible()) {
        if (!NextView(view)) {
            std::string left;
            for (int texel : WrongTexels()) left.append(" ").append(std::to_string(texel));
            throw std::runtime_error("no view shows these texels:" + left);
        }
        MoveTo(view);
    }
    toy_ = nullptr;
    camera_ = nullptr;
    painted_ = nullptr;
    wanted_ = nullptr;
}

}  // namespace e2e
