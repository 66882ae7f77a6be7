/*
 * Builds the ball-drop scene's meshes, textures, templates and particle effects in code and hands
 * them to Output under fixed paths. The private builders return an image, a mesh or a JSON value
 * and leave the output alone; the Write helpers store the results, and WriteBallDrop runs those in
 * turn. Files refer to one another by path, so a path changed where a file is written must also
 * change in the material or template that names it. Randomness comes only from generators with
 * fixed seeds, which keeps repeated runs equal.
 */
#include "tools/kit/BallDropKit.h"

#include <cmath>
#include <numbers>
#include <random>

#include "tools/kit/Draw2D.h"
#include "tools/kit/Ellipsoid.h"
#include "tools/kit/Glb.h"
#include "tools/kit/SceneJson.h"
#include "tools/kit/Sweep.h"

namespace swirlkit::kit {

namespace {

// A float in [0, 1) from the raw generator output (the standard distributions differ between libraries).
float Unit(std::mt19937& g) {
    // Dropping the low 8 of 32 bits leaves 24, which a float holds exactly. The largest result is
    // 16777215 / 16777216, so rounding can't produce 1.
    return static_cast<float>(g() >> 8) / 16777216.0f;
}

// Joins a central disc with six smaller ones scattered round it. Each small disc takes three draws
// from the generator (angle, reach, radius) in separate statements, which fixes their order;
// adding, removing or reordering a draw changes the stamps.
Image Splash(int size, std::uint32_t seed) {
    std::mt19937 g(seed);
    // The empty texels have the blob's colour at alpha 0, so linear filtering across the edge
    // fades the alpha without mixing in another colour.
    Image img(size, size, {110, 108, 124, 0});
    const glm::vec2 c(static_cast<float>(size) * 0.5f);
    Shape blob = Circle(c, static_cast<float>(size) * 0.24f);
    for (int i = 0; i < 6; ++i) {
        // Each disc has a 60 degree sector and moves less than 0.6 of it, 36 degrees, so
        // neighbours stay more than 24 degrees apart.
        const float a = (2.0f * std::numbers::pi_v<float>)*(static_cast<float>(i) + Unit(g) * 0.6f) / 6.0f;
        // The reach is at most 0.32 of the size and the radius at most 0.13, so a disc ends within
        // 0.45 of the size from the centre, short of the edge at 0.5.
        const float reach = static_cast<float>(size) * (0.18f + 0.14f * Unit(g));
        const glm::vec2 p = c + glm::vec2(std::cos(a), std::sin(a)) * reach;
        blob = Union(blob, Circle(p, static_cast<float>(size) * (0.07f + 0.06f * Unit(g))));
    }
    Fill(img, blob, {110, 108, 124, 235}, 2.5f);
    // The soft edge may still reach the outermost texels. They are cleared because the stamp is
    // written with clamped wrapping, which would otherwise stretch a visible border texel
    // outwards.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (x == 0 || y == 0 || x == size - 1 || y == size - 1) img.Set(x, y, {110, 108, 124, 0});
    return img;
}

// Lays a grid of 33 by 17 vertices over longitude and latitude. The columns at 0 and 360 degrees
// coincide but are both kept, so that the texture's u can end at 1 there instead of running back
// to 0.
KitMesh Sphere(float radius) {
    Ellipsoid e;
    e.radii = glm::vec3(radius);
    KitMesh m;
    constexpr int kLon = 32, kLat = 16;
    for (int j = 0; j <= kLat; ++j)
        for (int i = 0; i <= kLon; ++i) {
            const float lat = -90.0f + 180.0f * static_cast<float>(j) / kLat,
                        lon = 360.0f * static_cast<float>(i) / kLon;
            m.AddVertex(e.Point(lat, lon), e.Normal(lat, lon),
                        {static_cast<float>(i) / kLon, static_cast<float>(j) / kLat});
        }
    for (int j = 0; j < kLat; ++j)
        for (int i = 0; i < kLon; ++i) {
            // Corners of one grid cell: b is the next column, c the next row, d both. With 33
            // vertices a row, j = 1 and i = 2 give a = 35, b = 36, c = 68 and d = 69.
            const auto a = static_cast<std::uint32_t>(j * (kLon + 1) + i), b = a + 1, c = a + kLon + 1,
                       d = c + 1;
            // In the lowest row a and b are both the pole, and in the highest c and d are, so the
            // triangle using both would have no area and is left out. The sum of two opposite
            // corners' normals gives the outward direction.
            if (j > 0) m.AddTriangle(a, b, d, m.normals[a] + m.normals[d]);
            if (j < kLat - 1) m.AddTriangle(a, d, c, m.normals[a] + m.normals[d]);
        }
    return m;
}

// The outline runs from the axis along the bottom, up the side and back to the axis along the top.
// Both rim points appear twice with different normals, which keeps the shading sharp at the edges.
KitMesh Cylinder(float radius) {
    const Section s = {{0.0f, 0.0f, {0, -1}},  {radius, 0.0f, {0, -1}}, {radius, 0.0f, {1, 0}},
                       {radius, 1.0f, {1, 0}}, {radius, 1.0f, {0, 1}},  {0.0f, 1.0f, {0, 1}}};
    return Sweep(s, {0.0f, 360.0f, false, false}, 0.0f, radius, 4);
}

Image PlatformTexture() {
    Image img(64, 16, {255, 255, 255, 255});
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 16; ++y) {
            // The checks are 4 texels wide, 16 across and 4 down. Both counts are even, so the
            // pattern carries on unbroken where the texture repeats: column 15 meets column 0 with
            // the opposite colour.
            const bool check = ((x / 4) + (y / 4)) % 2 == 0;
            img.Set(x, y, check ? Rgba{255, 214, 102, 255} : Rgba{255, 246, 214, 255});
        }
    return img;
}

Image PowerUpIcon() {
    Image img(128, 128);
    const glm::vec2 c(64.0f);
    Fill(img, Circle(c, 60.0f), {46, 40, 52, 230});
    // Painted over the larger disc, which leaves a dark rim 6 texels wide. The white shapes must
    // come after both.
    Fill(img, Circle(c, 54.0f), {155, 93, 229, 255});
    // Two arrows chasing each other round the centre: the camera turns over.
    const Shape arc = Subtract(Ring(c, 30.0f, 11.0f), Union(Box(c + glm::vec2(0, 40), {9, 40}, 0),
                                                            Box(c - glm::vec2(0, 40), {9, 40}, 0)));
    Fill(img, arc, {255, 255, 255, 255});
    // Each arrowhead is two strokes from one tip, and the second is the first turned half round
    // the centre. Side 1 has its tip at (76, 94) with strokes to (62, 106) and (62, 82); side -1
    // has its tip at (52, 34) with strokes to (66, 22) and (66, 46).
    for (float side : {1.0f, -1.0f}) {
        const glm::vec2 tip = c + glm::vec2(12.0f * side, 30.0f * side);
        Fill(img, Capsule(tip, tip + glm::vec2(-14.0f * side, 12.0f * side), 5.0f), {255, 255, 255, 255});
        Fill(img, Capsule(tip, tip + glm::vec2(-14.0f * side, -12.0f * side), 5.0f), {255, 255, 255, 255});
    }
    return img;
}

// Makes an object with a single ParticleBurst component. Starting on awake and removal when done
// are fixed here, so they hold for child bursts as well as roots.
nlohmann::json Burst(const std::string& name, int count, float lifetime, float speed, float size,
                     float spread, float gravity) {
    return SceneObject(name, {ComponentOf("ParticleBurst", {{"count", count},
                                                            {"lifetime", lifetime},
                                                            {"speed", speed},
                                                            {"size", size},
                                                            {"spread", spread},
                                                            {"gravity", gravity},
                                                            {"playOnAwake", true},
                                                            {"destroyWhenDone", true}})});
}

void WriteEffects(Output& out) {
    out.Json("templates/effects/PaintHit.json", Burst("PaintHit", 6, 0.35f, 0.8f, 0.025f, 40.0f, 1.0f));
    out.Json("templates/effects/ButtonClick.json", Burst("ButtonClick", 10, 0.4f, 1.2f, 0.03f, 60.0f, 2.0f));
    // The splash's children carry the bursts the ball colours; the root's own empty burst ends it.
    nlohmann::json splash = Burst("SplashBurst", 1, 0.8f, 0.0f, 0.0f, 0.0f, 0.0f);
    // The root's lifetime of 0.8 is longer than the children's 0.5 and 0.3. Keep it the longest
    // when tuning them, since the root's burst is what ends the splash.
    splash["children"] = {Burst("Drops", 14, 0.5f, 2.0f, 0.06f, 70.0f, 5.0f),
                          Burst("Mist", 6, 0.3f, 0.6f, 0.1f, 90.0f, 0.0f)};
    out.Json("templates/effects/SplashBurst.json", splash);
}

void WriteBallAndTower(Output& out) {
    out.Bytes("assets/balldrop/ball.glb", EncodeGlb(Sphere(kBallRadius), "ball"));
    out.Json("assets/materials/ball.json", {{"shader", "lit"}, {"color", {1, 1, 1, 1}}});
    out.Bytes("assets/balldrop/cylinder.glb", EncodeGlb(Cylinder(0.45f), "cylinder"));
    out.Json("assets/materials/cylinder.json", {{"shader", "lit"}, {"color", {1, 1, 1, 1}}});
    out.Bytes(
        "assets/balldrop/platform.glb",
        EncodeGlb(Sweep(FlatSection(0.0f, 1.6f, 0.3f), {0, 360, false, false}, 0.0f, 1.6f), "platform"));
    out.Png("assets/balldrop/platform.png", PlatformTexture(), Filter::Nearest, Wrap::Repeat);
    out.Json("assets/materials/platform.json",
             {{"shader", "lit"}, {"color", {1, 1, 1, 1}}, {"mainTexture", "assets/balldrop/platform.png"}});
    // Names the mesh and the material written just above, so those paths must agree.
    nlohmann::json win = SceneObject(
        "WinPlatform",
        {ComponentOf("MeshFilter", {{"mesh", AssetRef("assets/balldrop/platform.glb")}}),
         ComponentOf("MeshRenderer", {{"materials", {AssetRef("assets/materials/platform.json")}}}),
         ComponentOf("MeshCollider")});
    win["tag"] = "Win";
    win["layer"] = "Rings";
    out.Json("templates/balldrop/WinPlatform.json", win);
}

void WritePowerUp(Output& out) {
    out.Png("assets/balldrop/powerup_icon.png", PowerUpIcon(), Filter::Linear, Wrap::Clamp,
            {{"pixelsPerUnit", 128}});
    // On a screen-space canvas of its own over the game's, beside where the ball shows (a little above the
    // middle of the screen), so that the player sees it while the camera turns. It catches no presses.
    const nlohmann::json icon =
        SceneObject("Icon", {ComponentOf("RectTransform", {{"anchorMin", {0.5, 0.5}},
                                                           {"anchorMax", {0.5, 0.5}},
                                                           {"sizeDelta", {100, 100}},
                                                           {"anchoredPosition", {110, 40}},
                                                           {"pivot", {0.5, 0.5}}}),
                             ComponentOf("Image", {{"sprite", AssetRef("assets/balldrop/powerup_icon.png")},
                                                   {"raycastTarget", false},
                                                   {"preserveAspect", true}})});
    // The icon is a child of the canvas, and the effect below refers to this template by its path.
    out.Json("templates/balldrop/PowerUpIcon.json",
             SceneObject("PowerUpIcon", {ComponentOf("Canvas", {{"sortingOrder", 5}})}, {icon}));
    out.Json("templates/balldrop/PowerUp.json",
             SceneObject(
                 "PowerUp",
                 {ComponentOf("Effect", {{"uiIcon", TemplateRef("templates/balldrop/PowerUpIcon.json")}})}));
}

}  // namespace

// A stamp's position in this list becomes the number in its file name, so new ones belong at the
// end if the existing files are to stay as they are.
std::vector<Image> SplashStamps() {
    return {Splash(14, 11u), Splash(16, 23u), Splash(12, 37u), Splash(16, 41u)};
}

std::vector<std::string> WriteBallDrop(Output& out) {
    std::vector<std::string> splashes;
    const auto stamps = SplashStamps();
    for (std::size_t k = 0; k < stamps.size(); ++k) {
        splashes.push_back("assets/balldrop/splash_" + std::to_string(k) + ".png");
        // Writes under the very string that is returned, so the caller's list matches the files in
        // name and order.
        out.Png(splashes.back(), stamps[k], Filter::Linear, Wrap::Clamp);
    }
    WriteBallAndTower(out);
    WritePowerUp(out);
    WriteEffects(out);
    return splashes;
}

}  // namespace swirlkit::kit
