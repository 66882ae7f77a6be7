/*
 * Picks one colour theme in Awake and spreads it over the scene in a single pass; nothing is
 * repainted later. The GameSettings on the same object gets its own copy of the theme, while the
 * ball and camera are looked up in the scene and the rest come from fields. The two Paint
 * overloads skip missing targets, so Awake can call them without checks.
 */
#include "game/balldrop/ColorChanger.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/balldrop/GameSettings.h"

namespace DropTower {

namespace {
// Recolours the renderer's material, so both the renderer and its material have to be present.
void Paint(engine::Renderer* renderer, const engine::Color& c) {
    if (renderer && renderer->material()) renderer->material()->SetColor(c);
}
void Paint(engine::Ref<engine::Image>& image, const engine::Color& c) {
    if (image) image->SetColor(c);
}
}  // namespace

void ColorChanger::Awake() {
    const auto& presets = ColorSettings::ColorPresets::presets();
    // The upper bound passed is the table's size, so the index relies on Range leaving that bound
    // out: 0, 1 or 2 for three themes.
    colors = presets[static_cast<std::size_t>(services().random.Range(0, static_cast<int>(presets.size())))];
    if (auto* settings = GetComponent<GameSettings>()) settings->colors = colors;
    if (engine::GameObject* ball = scene().FindWithTag("Player"))
        Paint(ball->GetComponent<engine::MeshRenderer>(), colors.player);
    if (engine::Camera* cam = engine::Camera::Main(scene())) cam->backgroundColor = colors.background;
    Paint(firstRound, colors.interface1);
    Paint(secondRound, colors.interface1);
    Paint(fillLine, colors.interface1);
    Paint(background, colors.interface2);
    // Passing the raw pointer selects the renderer overload. The cylinder shares the camera's
    // background colour.
    Paint(cylinder.get(), colors.background);
}

void ColorChanger::Describe(engine::TypeBuilder<ColorChanger>& t) {
    // `colors` is not registered, since Awake overwrites it with the picked theme.
    t.Field("background", &ColorChanger::background)
        .Field("firstRound", &ColorChanger::firstRound)
        .Field("secondRound", &ColorChanger::secondRound)
        .Field("fillLine", &ColorChanger::fillLine)
        .Field("cylinder", &ColorChanger::cylinder);
}

}  // namespace DropTower
