#include "engine/ui/NoticePass.h"

#include "engine/platform/NoticeLayout.h"
#include "engine/platform/Notifications.h"
#include "engine/render/ScreenDraw.h"
#include "engine/scene/Host.h"
#include "engine/ui/CardRect.h"

namespace engine {

namespace {

const Color kBanner{0.22f, 0.17f, 0.22f, 0.92f};

void DrawNotice(Services& s, ScreenDraw& draw) {
    const auto* n = s.Find<Notifications>();
    const LocalNotification* notice = n ? n->Notice() : nullptr;
    if (!notice) return;
    const NoticeLayout& l = n->NoticePlace();
    draw.Quad(ToRect(l.banner), kBanner);
    TextStyle title{static_cast<int>(l.textSize), Color::White(), TextAnchor::MiddleLeft, false, nullptr};
    draw.Text(ToRect(l.title), notice->title, title);
    TextStyle text = title;
    text.fontSize = static_cast<int>(l.textSize * 0.85f);
    text.color = {0.93f, 0.9f, 0.86f, 1.0f};
    draw.Text(ToRect(l.text), notice->text, text);
}

}  // namespace

void InstallNotice(Host& host) {
    Services& s = host.services();
    // The pass looks the notification service up when it draws, so one added after this call is
    // still found.
    if (auto* overlays = s.Find<OverlayPasses>())
        overlays->Add(OverlayOrder::kNotice, [&s](Scene&, ScreenDraw& draw) { DrawNotice(s, draw); });
}

}  // namespace engine
