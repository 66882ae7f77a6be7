#include "engine/ui/InstallUi.h"

#include "engine/render/ScreenDraw.h"
#include "engine/scene/Host.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NoticePass.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/VideoCardPass.h"

namespace engine {

static void DrawUi(const EventSystem& events, Scene& scene, ScreenDraw& draw) {
    // Holding the shared pointer keeps the list valid if a Draw call causes the layout to be
    // computed again.
    const auto elements = events.Layout(scene, scene.services().settings.ScreenSize());
    for (const UiElement& e : *elements) {
        Graphic& g = *e.graphic;
        scene.Guard(g, "Draw", [&] { g.Draw(draw, e.rect, e.scale); });
    }
    // Open lists come after all the graphics, so they cover elements of every canvas.
    for (Dropdown* list : scene.ComponentsOf<Dropdown>())
        if (list->IsShown() && list->IsActiveAndEnabled()) list->DrawList(draw);
}

void InstallUi(Host& host) {
    Services& s = host.services();
    auto& events = s.Add(std::make_unique<EventSystem>());
    host.AddSystem(std::make_unique<UiEventSystem>(events), HostPhase::Interface);
    if (auto* overlays = s.Find<OverlayPasses>()) {
        overlays->Add(OverlayOrder::kUserInterface,
                      [&events](Scene& scene, ScreenDraw& draw) { DrawUi(events, scene, draw); });
        overlays->AddHitTest([&events](const Scene& scene, const Vec2& point) {
            return events.Captures(scene, scene.services().settings.ScreenSize(), point);
        });
    }
    InstallNotice(host);
    InstallVideoCard(host);
}

}  // namespace engine
