/*
 * Smooths the unscaled frame time in Update and prints it with its reciprocal in OnGUI.
 */
#include "game/presentation/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/render/Gui.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame time. Starting from zero, a first 20 ms frame
    // gives 2 ms, so early readings show too high a rate.
    deltaTime += (services().clock.UnscaledDeltaTime() - deltaTime) * 0.1f;
}

void FPSDisplay::OnGUI() {
    const int w = services().settings.width, h = services().settings.height;
    // Integer division: a height of 1080 gives 21.
    const int s = h * 2 / 100;
    engine::GuiStyle style;
    style.alignment = engine::TextAnchor::UpperLeft;
    style.fontSize = s;
    style.textColor = engine::Color{0.0f, 0.0f, 0.5f, 1.0f};
    // Before the first frame has a length there is no rate to show.
    const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    engine::Gui::Label(engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(s)},
                       fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps), style);
}

void FPSDisplay::Describe(engine::TypeBuilder<FPSDisplay>& t) {
    t.PrivateField("deltaTime", &FPSDisplay::deltaTime);
}
