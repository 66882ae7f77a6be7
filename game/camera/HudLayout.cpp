/*
 * Computes the visible area in layout units from the window's size and fits the camera and the
 * canvas to it. Update recomputes the frame each time and calls Apply only when it differs from
 * the stored one, so a resize is noticed by polling.
 */
#include "game/camera/HudLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"

HudLayout::Frame HudLayout::FrameFor(const engine::Vec2& screen) const {
    Frame f;
    // At least one pixel each way keeps the divisions below from meeting zero when the window
    // reports no size.
    const engine::Vec2 px(std::max(1.0f, screen.x), std::max(1.0f, screen.y));
    f.landscape = px.x >= landscapeFrom * px.y;
    const engine::Vec2 need = f.landscape ? landscape : portrait;
    // The smaller ratio wins so the whole area fits. A 1080 x 1080 window is portrait (1 < 1.2):
    // min(1080 / 540, 1080 / 960) = 1.125, so the frame is 960 x 960 units and 420 units of width
    // are left over.
    f.pixelsPerUnit = std::min(px.x / std::max(1.0f, need.x), px.y / std::max(1.0f, need.y));
    f.size = px / f.pixelsPerUnit;
    return f;
}

HudLayout::Frame HudLayout::Current() const {
    return FrameFor(services().settings.ScreenSize());
}

HudLayout* HudLayout::Of(const engine::Scene& scene) {
    return scene.FindObjectOfType<HudLayout>();
}

void HudLayout::OnEnable() {
    Apply();
}

void HudLayout::Update() {
    if (!(Current() == applied_)) Apply();
}

// The camera stands back along -z as far as makes the frame's height fill its view.
void HudLayout::Apply() {
    applied_ = Current();
    if (cam) {
        const float half = std::tan(cam->fieldOfView * 0.5f * engine::kDegToRad);
        // Half the height over the tangent of half the angle: 960 units at 90 degrees need a
        // distance of 480. The result is in layout units; TransformPoint below applies this
        // object's scale.
        const float distance = applied_.size.y * 0.5f / std::max(half, 1e-6f);
        const engine::Vec3 back = transform().TransformPoint({0.0f, 0.0f, -distance});
        cam->transform().SetPosition(back);
        cam->transform().SetRotation(transform().Rotation());
    }
    if (canvas) canvas->referenceResolution = applied_.size;
}

void HudLayout::Describe(engine::TypeBuilder<HudLayout>& t) {
    t.Field("cam", &HudLayout::cam)
        .Field("canvas", &HudLayout::canvas)
        .Field("portrait", &HudLayout::portrait)
        .Field("landscape", &HudLayout::landscape)
        .Field("landscapeFrom", &HudLayout::landscapeFrom);
}
