/*
 * Places a control from the layout's current frame. Place picks the anchor and offset of the
 * arrangement, then either writes them to a RectTransform or converts them to a point in the
 * layout's plane. Update compares the frame with the one last placed for and calls Place only on a
 * difference.
 */
#include "game/camera/HudAnchor.h"

#include <stdexcept>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/HudLayout.h"

void HudAnchor::OnEnable() {
    Place();
}

void HudAnchor::Update() {
    if (!layout_) return;
    const HudLayout::Frame f = layout_->Current();
    // Window size in pixels does not count: going from 540 x 960 to 1080 x 1920 leaves the frame's
    // size in layout units the same, so nothing has to move.
    if (f.size != placedFor_ || f.landscape != placedLandscape_) Place();
}

void HudAnchor::Place() {
    if (!layout_) layout_ = HudLayout::Of(scene());
    const HudLayout* layout = layout_.get();
    if (!layout) return;
    const HudLayout::Frame f = layout->Current();
    // Recorded before the control is moved, so if PlaceIn3d throws, Update does not try again
    // until the frame changes.
    placedFor_ = f.size;
    placedLandscape_ = f.landscape;
    const engine::Vec2 anchor = f.landscape ? landscapeAnchor : portraitAnchor;
    const engine::Vec2 offset = f.landscape ? landscapeOffset : portraitOffset;
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = anchor;
        rect->anchoredPosition = offset;
        return;
    }
    // The plane's origin is the frame's centre, hence the 0.5. In a 540 x 960 frame, anchor (1, 0)
    // with offset (-50, 50) gives (270 - 50, -480 + 50) = (220, -430).
    PlaceIn3d(*layout, (anchor - engine::Vec2(0.5f)) * f.size + offset);
}

void HudAnchor::PlaceIn3d(const HudLayout& layout, const engine::Vec2& at) {
    const engine::Transform& plane = layout.transform();
    if (!transform().IsChildOf(plane))
        throw std::runtime_error("the control '" + gameObject().Path() + "' is not under the layout '" +
                                 layout.gameObject().Path() + "'; move it there or give it a RectTransform");
    const engine::Vec3 inPlane = plane.InverseTransformPoint(transform().Position());
    transform().SetPosition(plane.TransformPoint({at.x, at.y, inPlane.z}));
}

void HudAnchor::Describe(engine::TypeBuilder<HudAnchor>& t) {
    t.Field("portraitAnchor", &HudAnchor::portraitAnchor)
        .Field("portraitOffset", &HudAnchor::portraitOffset)
        .Field("landscapeAnchor", &HudAnchor::landscapeAnchor)
        .Field("landscapeOffset", &HudAnchor::landscapeOffset);
}
