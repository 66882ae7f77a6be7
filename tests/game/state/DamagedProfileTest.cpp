// The game starts on a profile in which one stored value is damaged: that value takes its default, every
// other value of the player stays, the damaged file is kept aside and the log names it. Played on the
// shipped workshop and ball-drop scenes, which read every key the game stores.
#include <gtest/gtest.h>

#include "engine/platform/StorageError.h"
#include "engine/render/InstallRendering.h"
#include "engine/ui/InstallUi.h"
#include "game/balldrop/LevelCondition.h"
#include "game/balldrop/ScoreController.h"
#include "game/orders/NoteOrder.h"
#include "game/state/FileManager.h"
#include "game/state/SaveFile.h"
#include "game/state/Settings.h"
#include "game/toybody/PlayerSkin.h"
#include "game/workshop/Buttons3d.h"
#include "tests/game/state/Damages.h"
#include "tests/support/GameHost.h"

namespace fs = std::filesystem;

namespace {

const std::string kHud = "HUD/";
const engine::DateTime kNextBox = engine::DateTime::FromCivil(2031, 5, 4, 12, 0);

// What the player's profile holds, as the game shows it after a start of both scenes.
struct Progress {
    int coins = 900;
    int palleteCost = 200;
    Languages language = Languages::Russian;
    bool pallete2 = true;  // owned
    bool toy4 = true;
    int noteA = 4;           // the order on the first note
    int orderCount = 5 + 1;  // after one more finished order
    int level = 6;
    int score = 11;
    int skin = 1;
    int best = 40;                                             // after a loss with the score above
    std::optional<std::int64_t> nextBoxDate = kNextBox.ticks;  // as stored after the start; nothing: due now
    friend bool operator==(const Progress&, const Progress&) = default;
};

void Write(engine::test::GameHost& g, const Progress& p) {
    game::SaveStore& plain = g.Plain();
    plain.SaveObject("coins", p.coins);
    plain.SaveObject("palleteCost", p.palleteCost);
    plain.SaveObject("Language", p.language);
    plain.SaveObject("Pallete2", true);
    plain.SaveObject("Toy4", true);
    plain.SaveObject("NoteA", p.noteA);
    plain.SaveObject("OrderCount", p.orderCount - 1);
    g.Scrambled().SaveObject("Level", p.level);
    g.Scrambled().SaveObject("Score", p.score);
    g.Scrambled().SaveObject("skin", p.skin);
    g.Scrambled().SaveObject("HightScore", p.best);
    plain.SaveObject("nextBoxDate", kNextBox);
    EXPECT_TRUE(g.Drain()) << "on the device, for the test to damage";
}

int OrderIndex(const Settings& s, const Order* order) {
    for (std::size_t k = 0; k < s.orders.size(); ++k)
        if (s.orders[k] && s.orders[k]->GetComponent<Order>() == order) return static_cast<int>(k);
    return -1;
}

// A value as its file holds it, read past the store (and past a fault injected into the store's reads).
template <class T>
std::optional<T> OnDisk(engine::test::GameHost& g, const std::string& fileName) {
    EXPECT_TRUE(g.Drain());
    const save::FileRead read = save::ReadFile(g.Data(), fileName);
    return read.status == save::FileRead::Status::Read ? save::FromValue<T>(read.value) : std::nullopt;
}

Progress Observe(engine::test::GameHost& g) {
    Progress p;
    g.host.services().scenes.LoadNow("Workshop");
    g.host.Step(2);
    const Settings& s = g.host.Get<Settings>("Settings");
    p.coins = s.coins;
    p.palleteCost = s.palleteCost;
    p.language = s.language;
    p.pallete2 = !g.host.Object(kHud + "Palettes/Box2").ActiveSelf();
    EXPECT_EQ(g.host.Object(kHud + "Palettes/Choice2").ActiveSelf(), p.pallete2) << "box and choice agree";
    p.noteA = OrderIndex(s, g.host.Get<NoteOrder>(kHud + "Notes/NoteA").CurrentNoteOrder());
    p.toy4 = g.Plain().Owns("Toy4");
    g.host.Get<Buttons3d>(kHud + "Buttons/Clear").AddOrderCount();
    p.orderCount = OnDisk<int>(g, "OrderCount").value_or(-1);
    g.host.Object("Shop/Notes/Note0").SetActive(true);  // a box's note shows: its video button reads the date
    p.nextBoxDate.reset();
    if (const auto next = OnDisk<engine::DateTime>(g, "nextBoxDate")) p.nextBoxDate = next->ticks;

    g.host.services().scenes.LoadNow("BallDrop");
    g.host.Step(2);
    const ScoreController& score = g.host.Get<ScoreController>("LevelManager");
    p.level = score.Level();
    p.score = score.CurrentScore();
    p.skin = g.host.Get<PlayerSkin>("Ball").currentSkin.index;
    g.host.Get<LevelCondition>("LevelManager").Lose();
    p.best = OnDisk<int>(g, FileManager::EncodeDecrypt("HightScore")).value_or(-1);
    return p;
}

// One stored key: its file, and how the game's progress looks when that key alone falls back.
struct StoredKey {
    const char* key;
    bool scrambled;
    std::function<void(Progress&)> fallBack;  // what changes when the key takes its default
    bool ownership = false;                   // a damaged entry still counts as owned
};

const std::vector<StoredKey>& Keys() {
    static const std::vector<StoredKey> keys = {
        {"coins", false, [](Progress& p) { p.coins = Settings::kStartCoins; }},
        {"palleteCost", false,  // the price after the one palette owned
         [](Progress& p) { p.palleteCost = Settings::kStartPalleteCost + Settings::kPalleteCostRise; }},
        {"Language", false,
         [](Progress& p) { p.language = Languages::English; }},  // the device speaks English
        {"Pallete2", false, [](Progress&) {}, true},
        {"Toy4", false, [](Progress&) {}, true},
        {"NoteA", false, [](Progress& p) { p.noteA = -2; }},  // a new order is drawn: checked apart
        {"OrderCount", false, [](Progress& p) { p.orderCount = 1; }},
        {"Level", true, [](Progress& p) { p.level = 0; }},
        {"Score", true, [](Progress& p) { p.score = 0; }},
        {"skin", true, [](Progress& p) { p.skin = -2; }},  // a random skin is chosen: checked apart
        {"HightScore", true, [](Progress& p) { p.best = Progress{}.score; }},
        {"nextBoxDate", false, [](Progress& p) { p.nextBoxDate.reset(); }},  // the free box is due
    };
    return keys;
}

struct Case {
    StoredKey key;
    state_test::Damage damage;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.key.key << ", " << c.damage.label;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const StoredKey& key : Keys())
        for (const state_test::Damage& damage : state_test::Damages()) cases.push_back({key, damage});
    return cases;
}

class DamagedProfileTest : public testing::TestWithParam<Case> {
protected:
    DamagedProfileTest() {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
    }
    engine::test::GameHost game{engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}};
};

TEST_P(DamagedProfileTest, OnlyTheDamagedValueTakesItsDefaultAndTheFileIsKeptAside) {
    const StoredKey& key = GetParam().key;
    const state_test::Damage& damage = GetParam().damage;
    Write(game, Progress{});
    const std::string file = (key.scrambled ? FileManager::EncodeDecrypt(key.key) : key.key) + ".dat";
    damage.apply(game.Data().PathOf(file));
    const fs::file_type damagedType = fs::symlink_status(game.Data().PathOf(file)).type();

    Progress seen = Observe(game);
    Progress expected;
    const bool presentEntry = key.ownership && std::string(damage.label) == "WrongType";  // owned as it is
    if (!presentEntry) key.fallBack(expected);
    if (expected.noteA == -2) {
        EXPECT_GE(seen.noteA, 0) << "the note draws a new order";
        seen.noteA = -2;
    }
    if (expected.skin == -2) {
        EXPECT_GE(seen.skin, 0) << "a skin of the ball is chosen";
        EXPECT_EQ(game.Scrambled().LoadObject<int>("skin"), seen.skin) << "and stored";
        seen.skin = -2;
    }
    EXPECT_EQ(seen, expected) << "coins " << seen.coins << ", price " << seen.palleteCost << ", language "
                              << static_cast<int>(seen.language) << ", palette " << seen.pallete2 << ", toy "
                              << seen.toy4 << ", note " << seen.noteA << ", orders " << seen.orderCount
                              << ", level " << seen.level << ", score " << seen.score << ", skin "
                              << seen.skin << ", best " << seen.best;

    std::vector<std::string> asideEntries;
    for (const auto& entry : fs::directory_iterator(game.Data().Root()))
        if (entry.path().filename().string().rfind(file + ".damaged-", 0) == 0)
            asideEntries.push_back(entry.path().filename().string());
    if (presentEntry) {
        EXPECT_TRUE(asideEntries.empty());
        return;
    }
    ASSERT_EQ(asideEntries.size(), 1u) << "the damaged file is kept aside once";
    EXPECT_EQ(fs::symlink_status(game.Data().Root() / asideEntries[0]).type(), damagedType);
    EXPECT_TRUE(game.Log().Contains(engine::LogLevel::Warning, game.Data().PathOf(file).string()));
    EXPECT_FALSE(game.Log().Contains(engine::LogLevel::Error, "")) << "nothing failed";
}

INSTANTIATE_TEST_SUITE_P(Keys, DamagedProfileTest, testing::ValuesIn(Cases()), [](const auto& test) {
    return std::string(test.param.key.key) + "_" + test.param.damage.label;
});

// A passing fault (an I/O error, no permission) on one key's file, injected where the store reads so that
// it binds root as well: the run goes on with that key's default (an ownership entry still counts as
// owned), the file stays in place as it was, nothing is saved over it, and a warning names it.
class UnreadableKeyTest : public testing::TestWithParam<StoredKey> {
protected:
    UnreadableKeyTest() {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
    }
    engine::test::GameHost game{engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}};
};

TEST_P(UnreadableKeyTest, TheFileStaysAsItWasAndTheRunUsesTheDefault) {
    const StoredKey& key = GetParam();
    Write(game, Progress{});
    const std::string file = (key.scrambled ? FileManager::EncodeDecrypt(key.key) : key.key) + ".dat";
    const std::vector<std::uint8_t> before = engine::ReadWholeFile(game.Data().PathOf(file));
    game::SaveStore& store = key.scrambled ? game.Scrambled() : game.Plain();
    store.SetBeforeRead([&](std::string_view name) {
        if (name == file) throw engine::StorageError("Can't read " + file + ": Input/output error");
    });

    Progress seen = Observe(game);
    Progress expected;
    if (!key.ownership) key.fallBack(expected);
    // What is read from the files shows the value kept there.
    const std::string name = key.key;
    if (name == "OrderCount") expected.orderCount = Progress{}.orderCount - 1;
    if (name == "HightScore") expected.best = Progress{}.best;
    if (name == "nextBoxDate") expected.nextBoxDate = Progress{}.nextBoxDate;
    if (expected.noteA == -2) {
        EXPECT_GE(seen.noteA, 0) << "the note draws a new order";
        seen.noteA = -2;
    }
    if (expected.skin == -2) {
        EXPECT_GE(seen.skin, 0) << "a skin of the ball is chosen for this run";
        seen.skin = -2;
    }
    EXPECT_EQ(seen, expected) << "coins " << seen.coins << ", price " << seen.palleteCost << ", note "
                              << seen.noteA << ", orders " << seen.orderCount << ", level " << seen.level
                              << ", score " << seen.score << ", best " << seen.best;
    EXPECT_TRUE(game.Drain());
    EXPECT_EQ(engine::ReadWholeFile(game.Data().PathOf(file)), before) << "nothing was saved over it";
    for (const auto& entry : fs::directory_iterator(game.Data().Root()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
            << entry.path().filename() << ": nothing is set aside";
    EXPECT_TRUE(game.Log().Contains(engine::LogLevel::Warning, game.Data().PathOf(file).string() + " of \"" +
                                                                   key.key + "\" cannot be read"));
    EXPECT_FALSE(game.Log().Contains(engine::LogLevel::Error, "")) << "a passing fault is no error";
}

INSTANTIATE_TEST_SUITE_P(Keys, UnreadableKeyTest, testing::ValuesIn(Keys()),
                         [](const auto& test) { return std::string(test.param.key); });

TEST(DamagedProfile, AnUndamagedProfileShowsEveryValue) {
    engine::test::GameHost game{engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}};
    engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
    engine::InstallUi(game.host.host());
    Write(game, Progress{});
    EXPECT_EQ(Observe(game), Progress{});
    EXPECT_FALSE(game.Log().Contains(engine::LogLevel::Warning, "damaged"));
}

}  // namespace
