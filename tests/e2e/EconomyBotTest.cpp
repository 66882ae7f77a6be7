// A player's first hours, played by a bot from a fresh profile with no coins added: it paints orders to a
// perfect match, buys each palette and each toy box as soon as it can afford it, watches the video when
// the free box is offered, and goes on until it owns every toy of the catalogue. The test states how many
// orders and frames (at 60 a second) that took; docs/economy.md says what it means for a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "engine/platform/AdService.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/camera/CamController.h"
#include "game/camera/RotateAndDestroy.h"
#include "game/common/Order.h"
#include "game/common/Pallete.h"
#include "game/orders/NoteNullOrder.h"
#include "game/orders/NoteOrder.h"
#include "game/shop/LootBox.h"
#include "game/state/Settings.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/ShippedCatalogue.h"
#include "tests/support/GameHost.h"

namespace {

const std::string kBench = "HUD/";
constexpr int kMostOrders = 150;
constexpr int kMostFrames = 400000;  // bound of the whole run, about 1 h 50 min of play

class EconomyBot {
public:
    EconomyBot()
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}), bot(game.host, kMostFrames) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        game.host.services().scenes.LoadNow("Workshop");
        bot.Step(2);
    }

    int OwnedToys() {
        int n = 0;
        for (int k = 0; k < toys; ++k) n += game.Plain().Exits("Toy" + std::to_string(k));
        return n;
    }

    void PlayUntilEveryToyIsOwned() {
        VisitShop();  // the free box is offered at the first visit
        while (OwnedToys() < toys) {
            if (orders >= kMostOrders)
                throw std::runtime_error("still toys to buy after " + std::to_string(orders) + " orders");
            BuyPalettes();
            if (CheapestBox() <= settings().coins) VisitShop();
            PlayOrder();
        }
    }

    const int toys = e2e::CatalogueToys(SWIRLKIT_CONTENT_BUILD_DIR);  // all there are to own
    int orders = 0, videos = 0, boxesBought = 0;
    engine::test::GameHost game;
    e2e::PainterBot bot;

private:
    Settings& settings() { return game.host.Get<Settings>("Settings"); }

    bool PaletteOwned(int p) {
        return p == 0 || game.host.Object(kBench + "Palettes/Choice" + std::to_string(p)).ActiveSelf();
    }

    void BuyPalettes() {
        for (int p = 1; p < static_cast<int>(settings().palletes.size()); ++p)
            if (!PaletteOwned(p) && settings().coins >= settings().palleteCost) bot.BuyPalette(p);
    }

    // The palettes holding the colours an order's look needs beyond its unpainted texture.
    std::vector<int> PalettesFor(const Order& order) {
        std::vector<int> out;
        const auto& full = *order.fullTexture;
        const auto& empty = *order.emptyTexture;
        for (int y = 0; y < full.Height(); ++y)
            for (int x = 0; x < full.Width(); ++x) {
                const auto c = full.GetPixel32(x, y);
                if (c == empty.GetPixel32(x, y)) continue;
                for (std::size_t p = 0; p < settings().palletes.size(); ++p) {
                    const auto& colors = settings().palletes[p]->GetComponent<Pallete>()->colors;
                    if (std::any_of(colors.begin(), colors.end(),
                                    [&](const engine::Color& k) { return engine::ToColor32(k) == c; }) &&
                        std::find(out.begin(), out.end(), static_cast<int>(p)) == out.end()) {
                        out.push_back(static_cast<int>(p));
                        break;
                    }
                }
            }
        return out;
    }

    bool CanPaint(const Order* order) {
        if (!order) return false;
        for (int p : PalettesFor(*order))
            if (!PaletteOwned(p)) return false;
        return true;
    }

    const Order* OrderOf(const std::string& note) {
        auto& o = game.host.Object(kBench + "Notes/" + note);
        if (auto* n = o.GetComponent<NoteOrder>()) return n->CurrentNoteOrder();
        return o.GetComponent<NoteNullOrder>()->order.get();
    }

    // The best-paying order it can paint; with none, it takes one and puts it back to draw anew.
    void PlayOrder() {
        std::string best;
        for (const char* note : {"NoteA", "NoteB", "NoteC", "NoteFixed"})
            if (CanPaint(OrderOf(note)) && (best.empty() || OrderOf(note)->price > OrderOf(best)->price))
                best = note;
        if (best.empty()) {
            bot.Tap(kBench + "Notes/NoteA/Take");
            bot.Tap(kBench + "Buttons/Clear");
            return;
        }
        bot.Tap(kBench + "Notes/" + best + "/Take");
        bot.PaintToMatch();
        bot.Tap(kBench + "Buttons/Done");
        bot.Step(10);
        WatchAnyVideo();  // an interstitial now and then
        bot.Tap(kBench + "Buttons/Clear");
        ++orders;
    }

    void WatchAnyVideo() {
        auto& ads = game.host.services().Get<engine::AdService>();
        if (!ads.Playing()) return;
        while (ads.Playing()) bot.Step();
        bot.Step(3);
        ++videos;
    }

    std::vector<LootBox*> Boxes() {
        std::vector<LootBox*> out;
        for (int k = 0; k < toys; ++k)
            if (auto* o = game.host.scene().FindPath("Shop/Boxes/Box" + std::to_string(k));
                o && o->ActiveSelf())
                out.push_back(o->GetComponent<LootBox>());
        return out;
    }

    int CheapestBox() {
        int cheapest = std::numeric_limits<int>::max();
        for (LootBox* b : Boxes()) cheapest = std::min(cheapest, b->cost);
        return cheapest;
    }

    void Open(LootBox& box) {
        const std::string path = box.gameObject().Path();
        bot.Step(70);  // it glides to the podium
        bot.Tap(path);
        bot.Step(static_cast<int>(RotateAndDestroy::kSpinSeconds * 60.0f) +
                 10);  // the toy spins, then vanishes
        ++boxesBought;
    }

    // The stall may stand behind a control from where the last order left the view: turn the empty bench
    // (its toy is cleared away) a little and look again, as a player would.
    void TapTheStall() {
        for (int look = 0;; ++look) {
            try {
                bot.Tap("Workbench/ShopControl");
                return;
            } catch (const std::runtime_error&) {
                if (look == 6) throw;
            }
            engine::Vec2 at = game.host.services().settings.ScreenSize() * 0.5f;
            game.host.Press(at);
            bot.Step();
            for (int i = 0; i < 8; ++i) {
                at.x += 30.0f;
                game.host.Move(at);
                bot.Step();
            }
            game.host.Release();
            bot.Step(2);
        }
    }

    void VisitShop() {
        TapTheStall();
        bot.Step(90);
        auto boxes = Boxes();
        std::sort(boxes.begin(), boxes.end(), [](LootBox* a, LootBox* b) { return a->cost < b->cost; });
        if (!boxes.empty()) TryTheVideo(*boxes.back());
        for (LootBox* box : Boxes())
            if (box->cost <= settings().coins && CheapestBox() == box->cost) {
                bot.Tap(box->gameObject().Path());
                bot.Tap(box->note->Path() + "/Buy");
                Open(*box);
            }
        bot.Tap("Shop/Back");
        // Until the camera is back and turns again.
        while (!game.host.Get<CamController>("CameraPivot/Main Camera").Enabled()) bot.Step();
    }

    // The free box for the dearest toy, when its video is offered.
    void TryTheVideo(LootBox& box) {
        bot.Tap(box.gameObject().Path());
        auto* video = game.host.scene().FindPath(box.note->Path() + "/Video");
        if (video && video->ActiveInHierarchy() && video->GetComponent<engine::Renderer>()->Enabled()) {
            bot.Tap(video->Path());
            WatchAnyVideo();
            Open(box);
        } else {
            bot.Tap(box.note->Path() + "/Leave");
            bot.Step(30);
        }
    }
};

}  // namespace

TEST(EconomyBot, AFreshPlayerOwnsEveryToyAfterAFewDozenOrders) {
    EconomyBot player;
    player.PlayUntilEveryToyIsOwned();
    const int frames = player.bot.Frames();
    EXPECT_EQ(player.OwnedToys(), player.toys);
    EXPECT_EQ(player.boxesBought, e2e::ToysForSale(SWIRLKIT_CONTENT_BUILD_DIR));
    EXPECT_GE(player.videos, 1) << "the free box's video was never watched";
    RecordProperty("orders", player.orders);
    RecordProperty("frames", frames);
    std::cout << "economy bot: every toy owned after " << player.orders << " orders, " << frames
              << " frames (" << frames / 3600 << " min " << frames / 60 % 60 << " s at 60 frames a second), "
              << player.videos << " videos watched\n";
}
