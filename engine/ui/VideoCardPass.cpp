/*
 * Paints the advertising service's playing video as a card, from a layout worked out anew from the
 * current screen size on each pass. InstallVideoCard hands one shared CardPainter to the overlay
 * list, and the painter asks the AdService what is playing and draws nothing when there is no
 * video. Quads and texts go down back to front, so the background has to come first. The only
 * state kept between passes is the set of picture paths that failed to load.
 */
#include "engine/ui/VideoCardPass.h"

#include <cmath>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/platform/AdService.h"
#include "engine/platform/VideoCardLayout.h"
#include "engine/render/ScreenDraw.h"
#include "engine/scene/Host.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CardRect.h"

namespace engine {

namespace {

const Color kInk{0.22f, 0.17f, 0.22f, 1.0f};
const Color kTrack{0.22f, 0.17f, 0.22f, 0.18f};
const Color kFill{0.93f, 0.45f, 0.35f, 1.0f};
const Color kButton{0.22f, 0.17f, 0.22f, 0.85f};
const Color kWaiting{0.22f, 0.17f, 0.22f, 0.35f};

class CardPainter {
public:
    void Draw(Services& s, ScreenDraw& draw) {
        const auto* ads = s.Find<AdService>();
        // Covers both a host without the service and a service with no video playing; the next
        // line dereferences Playing() and relies on this test.
        if (!ads || !ads->Playing()) return;
        const PlayingVideo& v = *ads->Playing();
        const VideoCatalogue& cat = ads->Catalogue();
        const VideoCardLayout l = LayOutVideoCard(s.settings.width, s.settings.height);
        const VideoCard& card = *v.card;
        draw.Quad(ToRect(l.screen), card.background);
        DrawToy(s, draw, card, v.elapsed, l.picture);
        TextStyle text{static_cast<int>(l.textSize), kInk, TextAnchor::MiddleCenter, true, nullptr};
        draw.Text(ToRect(l.line), card.line.In(ads->Language()), text);
        DrawBar(draw, l.bar, static_cast<float>(v.elapsed / static_cast<double>(v.length)));
        DrawClose(draw, l, v, cat, text, ads->Language());
        if (ads->TestMode()) {
            // DrawClose takes the style by value, so its white colour does not leak into this copy
            // and the mark stays in ink.
            TextStyle mark = text;
            mark.alignment = TextAnchor::MiddleLeft;
            mark.fontSize = static_cast<int>(l.textSize * 0.7f);
            draw.Text(ToRect(l.mark), cat.testText.In(ads->Language()), mark);
        }
    }

private:
    void DrawToy(Services& s, ScreenDraw& draw, const VideoCard& card, double elapsed, const CardBox& box) {
        const auto strip = Strip(s, card.turntable);
        if (!strip) return;
        // Keeps only the fraction of the current turn. With 24 frames and 4 seconds a turn, 5
        // seconds elapsed give 1.25 turns, so 0.25 and frame 6, whose cell starts at 6/24 of the
        // strip's width.
        const double turn = std::fmod(elapsed / static_cast<double>(card.turnSeconds), 1.0);
        // A fraction just under 1 can round up to `frames` when multiplied; the min holds it on
        // the last cell.
        const int frame = std::min(card.frames - 1, static_cast<int>(turn * card.frames));
        const float share = 1.0f / static_cast<float>(card.frames);
        draw.Quad(ToRect(box), Color::White(), strip, {static_cast<float>(frame) * share, 0.0f, share, 1.0f});
    }

    static void DrawBar(ScreenDraw& draw, const CardBox& bar, float progress) {
        draw.Quad(ToRect(bar), kTrack);
        // The fill is laid over the track from its left edge; the clamp keeps it inside when
        // elapsed time overruns the video's length.
        draw.Quad({bar.x, bar.y, bar.w * std::clamp(progress, 0.0f, 1.0f), bar.h}, kFill);
    }

    static void DrawClose(ScreenDraw& draw, const VideoCardLayout& l, const PlayingVideo& v,
                          const VideoCatalogue& cat, TextStyle text, const std::string& language) {
        if (v.CanClose(cat.skipDelay)) {
            draw.Quad(ToRect(l.close), kButton);
            text.color = Color::White();
            draw.Text(ToRect(l.close), "✕", text);
            TextStyle word = text;
            word.color = kInk;
            word.fontSize = static_cast<int>(l.textSize * 0.6f);
            // Starting one button width to the left and spanning three keeps the word centred on
            // the button while giving it more room.
            draw.Text({l.close.x - l.close.w, l.close.y - l.textSize, l.close.w * 3, l.textSize},
                      cat.closeText.In(language), word);
        } else {
            draw.Quad(ToRect(l.close), kWaiting);
            text.color = Color::White();
            // Rounds up so a part second still counts: a delay of 5 with 3.2 elapsed leaves 1.8
            // and shows 2. The max below shows 1 rather than 0 while closing is still refused.
            const int left = static_cast<int>(std::ceil(static_cast<double>(cat.skipDelay) - v.elapsed));
            draw.Text(ToRect(l.close), std::to_string(std::max(left, 1)), text);
        }
    }

    std::shared_ptr<Texture> Strip(Services& s, const std::string& path) {
        // A path that failed once is not tried again, which keeps a missing strip from logging an
        // error on every pass. An empty path is simply a card without a picture and logs nothing.
        if (path.empty() || failed_.count(path)) return nullptr;
        try {
            return s.assets.Load<Texture>(path);
        } catch (const std::exception& e) {
            failed_.insert(path);
            s.log.Error(std::string("the video card's picture strip cannot be drawn: ") + e.what());
            return nullptr;
        }
    }

    std::set<std::string> failed_;
};

}  // namespace

// The pass's lambda shares ownership of the painter, so its failed paths last as long as the pass
// does. The services are held by reference and must outlive the pass. Without an OverlayPasses
// service nothing is installed.
void InstallVideoCard(Host& host) {
    Services& s = host.services();
    auto painter = std::make_shared<CardPainter>();
    if (auto* overlays = s.Find<OverlayPasses>())
        overlays->Add(OverlayOrder::kVideoCard,
                      [painter, &s](Scene&, ScreenDraw& draw) { painter->Draw(s, draw); });
}

}  // namespace engine
