// What the shipped shop tells a player before and after a tap: every crate's price and the toy's shape, a
// Buy out of reach that looks it and says so without touching the profile, and the toy a box reveals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "engine/core/Texture.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/shop/FlashLine.h"
#include "game/shop/LootBox.h"
#include "game/shop/ToyCount.h"
#include "game/state/Languages.h"
#include "game/state/Settings.h"
#include "tests/e2e/PainterBot.h"
#include "tests/e2e/ShippedCatalogue.h"
#include "tests/support/GameHost.h"

namespace {

struct Shelves {
    explicit Shelves(int coins, Languages language = Languages::English)
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}), bot(game.host, 20000) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        game.Plain().SaveObject("coins", coins);
        game.Plain().SaveObject("Language", language);
        game.host.services().scenes.LoadNow("Workshop");
        bot.Step(2);
        bot.Tap("HUD/ShopButton/Shop");
        bot.Step(90);
    }
    std::string Text(const std::string& path) { return game.host.Get<engine::TextMesh>(path).Text(); }
    bool Drawn(const std::string& path) {
        const engine::GameObject& o = game.host.Object(path);
        auto* text = o.GetComponent<engine::TextMesh>();
        return o.ActiveInHierarchy() && (!text || text->Enabled());
    }
    // Every file of the profile with its bytes, once the workbench's helper thread has nothing half written.
    std::map<std::string, std::string> Profile() {
        for (int tries = 0; tries < 200; ++tries) {
            const auto first = Files();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const bool writing = std::any_of(first.begin(), first.end(), [](const auto& f) {
                return f.first.find(".tmp") != std::string::npos;
            });
            if (!writing && Files() == first) return first;
        }
        ADD_FAILURE() << "the profile never settled";
        return Files();
    }
    std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> files;
        for (const auto& f : std::filesystem::recursive_directory_iterator(game.dataDir)) {
            if (!f.is_regular_file()) continue;
            std::ifstream in(f.path(), std::ios::binary);
            files[f.path().lexically_relative(game.dataDir).string()] = {std::istreambuf_iterator<char>(in),
                                                                         {}};
        }
        return files;
    }
    engine::test::GameHost game;
    e2e::PainterBot bot;
};

std::vector<LootBox*> Boxes(engine::test::TestHost& host) {
    std::vector<LootBox*> boxes;
    for (LootBox* b : host.scene().ComponentsOf<LootBox>()) boxes.push_back(b);
    return boxes;
}

}  // namespace

TEST(ShopShelf, EveryCrateCarriesItsBoxsPriceAndItsToysSilhouette) {
    Shelves s(150);
    const auto boxes = Boxes(s.game.host);
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(e2e::ToysForSale(SWIRLKIT_CONTENT_BUILD_DIR)));
    std::map<const engine::Texture*, int> shapes;
    for (LootBox* box : boxes) {
        const std::string at = box->gameObject().Path();
        EXPECT_EQ(s.Text(at + "/Tag/Cost"), std::to_string(box->cost)) << at;
        EXPECT_TRUE(s.Drawn(at + "/Tag/Cost")) << at;
        auto& shape = s.game.host.Get<engine::SpriteRenderer>(at + "/Silhouette");
        ASSERT_TRUE(shape.sprite && shape.sprite->texture) << at;
        const engine::Texture& t = *shape.sprite->texture;
        ++shapes[&t];
        // One flat dark tone over a good part of the picture: a shape, not the toy's colours.
        int covered = 0;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x) {
                const engine::Color32 c = t.GetPixel32(x, y);
                if (c.a < 128) continue;
                ++covered;
                ASSERT_TRUE(c.r < 80 && c.g < 80 && c.b < 80) << at << " at " << x << ", " << y;
            }
        EXPECT_GT(covered, t.Width() * t.Height() / 10) << at;
    }
    EXPECT_EQ(shapes.size(), boxes.size()) << "two crates show the same shape";
}

TEST(ShopShelf, ABuyOutOfReachLooksItSaysSoAndChangesNothing) {
    Shelves s(125);  // the third box, the penguin, costs 240
    const std::string note = "Shop/Notes/Note2";
    s.bot.Tap("Shop/Boxes/Box2");
    s.bot.Step(60);
    EXPECT_TRUE(s.Drawn(note + "/Buy/Unavailable")) << "Buy does not look out of reach";
    EXPECT_FALSE(s.Drawn(note + "/Refused"));
    const auto before = s.Profile();
    ASSERT_FALSE(before.empty());
    for (int press = 0; press < 2; ++press) {
        s.bot.Tap(note + "/Buy");
        EXPECT_TRUE(s.Drawn(note + "/Refused")) << "press " << press;
        EXPECT_EQ(s.Text(note + "/Refused"), "Not enough coins");
        EXPECT_EQ(s.game.host.Get<Settings>("Settings").coins, 125);
        EXPECT_EQ(s.Text("Shop/Coins/Count"), "125");
        EXPECT_TRUE(s.Drawn(note)) << "the note stays as it was";
    }
    s.bot.Step(150);
    EXPECT_FALSE(s.Drawn(note + "/Refused")) << "the line does not go away";
    EXPECT_EQ(s.Profile(), before) << "a refused purchase changed the profile";
    // With the coins for it, the same button is in reach again.
    s.game.host.Get<Settings>("Settings").coins = 240;
    s.bot.Step(2);
    EXPECT_FALSE(s.Drawn(note + "/Buy/Unavailable"));
    s.bot.Tap(note + "/Buy");
    EXPECT_FALSE(s.Drawn(note + "/Refused"));
    EXPECT_EQ(s.game.host.Get<Settings>("Settings").coins, 0);
}

TEST(ShopShelf, AnOpenedBoxNamesItsToyInThePlayersLanguageAndTheCountGoesUp) {
    struct Case {
        Languages language;
        std::string line, count;
    };
    const std::string all = std::to_string(e2e::CatalogueToys(SWIRLKIT_CONTENT_BUILD_DIR));
    for (const Case& c : {Case{Languages::English, "New toy: Penguin", "4 / " + all + "\ntoys"},
                          Case{Languages::Russian, "Новая игрушка: Пингвин", "4 / " + all + "\nигрушек"}}) {
        Shelves s(300, c.language);
        auto& count = s.game.host.Get<ToyCount>("HUD/Toys/Count");
        EXPECT_EQ(count.Owned(), 3);
        s.bot.Tap("Shop/Boxes/Box2");
        s.bot.Step(60);
        s.bot.Tap("Shop/Notes/Note2/Buy");
        s.bot.Step(90);
        EXPECT_FALSE(s.Drawn("Shop/NewToy")) << "named before it is opened";
        s.bot.Tap("Shop/Boxes/Box2");
        EXPECT_TRUE(s.Drawn("Shop/NewToy"));
        EXPECT_EQ(s.Text("Shop/NewToy"), c.line);
        EXPECT_EQ(s.game.host.Get<engine::TextMesh>("HUD/Toys/Count").Text(), c.count);
        EXPECT_EQ(count.Owned(), 4);
        // The note it was bought from stays put away, and the shop takes presses again.
        EXPECT_FALSE(s.Drawn("Shop/Notes/Note2"));
        bool burst = false;
        for (const auto* b : s.game.host.scene().ComponentsOf<engine::ParticleBurst>())
            burst = burst || b->IsPlaying();
        EXPECT_TRUE(burst) << "no particles came with the toy";
        s.bot.Tap("Shop/Boxes/Box0");
        s.bot.Step(60);
        EXPECT_TRUE(s.Drawn("Shop/Notes/Note0"));
        s.bot.Step(300);
        EXPECT_FALSE(s.Drawn("Shop/NewToy")) << "the line stays";
    }
}
