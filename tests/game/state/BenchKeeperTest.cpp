// The work on the workbench outlives the run: the shipped workshop, started again on the same profile (and
// another seed, so nothing comes back by chance), shows the same order, the same painted texels and the
// same customers; a workbench file that cannot be used leaves an empty bench, a warning naming it and the
// file kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/audio/InstallAudio.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/AdSystem.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/InstallDevice.h"
#include "engine/platform/Storage.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/InstallUi.h"
#include "game/orders/BenchKeeper.h"
#include "game/orders/NoteOrder.h"
#include "game/state/BenchFile.h"
#include "game/state/Settings.h"
#include "game/workshop/Buttons3d.h"
#include "game/workshop/TextureController.h"
#include "tests/support/GameHost.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const std::string kHud = "HUD/";
const char* kNotes[] = {"NoteA", "NoteB", "NoteC", "NoteFixed"};

engine::test::TestHostOptions Options(unsigned seed) {
    engine::test::TestHostOptions o;
    o.settings.systemLanguage = "en";
    o.settings.seed = seed;
    o.contentRoot = SWIRLKIT_CONTENT_BUILD_DIR;
    o.project = engine::ProjectSettings::Load(o.contentRoot / "project.json");
    return o;
}

// One start of the shipped workshop on `profile`, as the executable sets it up.
struct Workshop {
    Workshop(const fs::path& profile, unsigned seed, bool background = true)
        : host(engine::test::RegisterEverything, Options(seed)) {
        host.services().settings.dataDir = profile.string();
        engine::InstallStorage(host.host());
        InstallBenchKeeping(host.host());
        engine::InstallAds(host.host(), engine::AdsMode::Ready);
        engine::InstallDevice(host.host());
        engine::InstallPhysics(host.host());
        engine::InstallRendering(host.host(), engine::RenderMode::Null);
        engine::InstallUi(host.host());
        engine::InstallAudio(host.host(), true);
        host.services().scenes.LoadNow("Workshop");
        host.Get<BenchKeeper>("Settings").writeInBackground = background;
        host.Step(2);
    }
    Settings& settings() { return host.Get<Settings>("Settings"); }
    void Press(const std::string& button) { host.Get<Buttons3d>(kHud + button).OnMouseUp(); }
    int OrderIndex() {
        const Order* o = settings().GetCurrentOrder();
        for (std::size_t k = 0; k < settings().orders.size(); ++k)
            if (o && settings().orders[k]->GetComponent<::Order>() == o) return static_cast<int>(k);
        return -1;
    }
    engine::GameObject* Toy() {
        engine::Transform& bench = settings().modelPosition->transform();
        for (engine::Transform* t : bench.Children())
            if (!t->gameObject().DestroyRequested() && t->ChildCount() > 0)
                return &t->GetChild(0)->gameObject();
        return nullptr;
    }
    std::vector<engine::Color32> Texels() {
        const auto tex = Toy()->GetComponent<engine::MeshRenderer>()->sharedMaterial()->MainTexture();
        return {tex->Pixels().begin(), tex->Pixels().end()};
    }
    // A few strokes' worth of texels, through the painter's own texture operation.
    void Paint(const engine::Color& colour, int texels, unsigned seed) {
        engine::GameObject* toy = Toy();
        auto* rend = toy->GetComponent<engine::MeshRenderer>();
        auto* collider = toy->GetComponent<engine::MeshCollider>();
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> uv(0.0f, 0.999f);
        for (int k = 0; k < texels; ++k)
            host.Get<TextureController>("Settings").Draw(rend, colour, {uv(random), uv(random)}, collider);
    }
    std::vector<int> Customers() {
        std::vector<int> out;
        for (const char* n : kNotes) out.push_back(host.Get<OrderNote>(kHud + "Notes/" + n).Customer());
        return out;
    }
    std::vector<std::string> Lines(engine::LogLevel level) {
        std::vector<std::string> out;
        for (const auto& l : host.LogLines().Lines())
            if (l.level == level) out.push_back(l.text);
        return out;
    }

    engine::test::TestHost host;
};

class BenchKeeperTest : public testing::Test {
protected:
    fs::path File() const { return profile.Path() / game::kBenchFileName; }
    game::BenchRecord OnDisk() const { return game::DecodeBench(engine::ReadWholeFile(File())); }
    engine::test::TempFolder profile;
};

// --- the round trip --------------------------------------------------------------------------------------

struct Ending {
    const char* label;
    const char* button;  // pressed after painting, or null
    bool background;     // the helper thread writes, or every save is written at once
};

class BenchRoundTrip : public BenchKeeperTest, public testing::WithParamInterface<Ending> {};

TEST_P(BenchRoundTrip, ARestartShowsTheSameOrderTexelsAndCustomers) {
    const Ending& ending = GetParam();
    int order = -1, coins = 0;
    std::vector<engine::Color32> texels;
    std::vector<int> customers;
    std::optional<Settings::Payment> payment;
    {
        Workshop w(profile.Path(), 11, ending.background);
        w.Press("Notes/NoteB/Take");
        w.host.Step(1);
        order = w.OrderIndex();
        ASSERT_GE(order, 0);
        w.Paint({0.9f, 0.1f, 0.1f, 1}, 40, 1);
        w.Paint({0.1f, 0.1f, 0.9f, 1}, 25, 2);
        texels = w.Texels();
        if (ending.button) w.Press(ending.button);
        w.host.Step(3);
        payment = w.settings().CurrentOrderPayment();
        coins = w.settings().coins;
        customers = w.Customers();
    }
    Workshop again(profile.Path(), 977, ending.background);
    EXPECT_EQ(again.Customers(), customers) << "every note shows its customer again";
    EXPECT_TRUE(again.Lines(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(again.Lines(engine::LogLevel::Error).empty());
    if (ending.button && std::string(ending.button) == "Buttons/Clear") {
        EXPECT_EQ(again.Toy(), nullptr) << "a cleared bench stays empty";
        EXPECT_EQ(again.settings().GetCurrentOrder(), nullptr);
        return;
    }
    ASSERT_NE(again.Toy(), nullptr) << "the toy is back on the bench";
    EXPECT_EQ(again.OrderIndex(), order);
    EXPECT_EQ(again.Texels(), texels) << "every painted texel is back";
    EXPECT_EQ(again.settings().defaultTexture,
              again.settings().orders[static_cast<std::size_t>(order)]->GetComponent<Order>()->emptyTexture)
        << "Clear wipes it back to the order's bare texture";
    ASSERT_EQ(again.settings().CurrentOrderPayment().has_value(), payment.has_value());
    if (!payment) {
        EXPECT_TRUE(again.settings().CurrentOrderOpen());
        return;
    }
    EXPECT_EQ(again.settings().CurrentOrderPayment()->count, payment->count);
    EXPECT_EQ(again.settings().coins, coins);
    again.Press("Buttons/Done");
    again.host.Step(3);
    EXPECT_EQ(again.settings().coins, coins) << "an order paid before the restart pays nothing more";
}

INSTANTIATE_TEST_SUITE_P(Endings, BenchRoundTrip,
                         testing::Values(Ending{"Painting", nullptr, true},
                                         Ending{"PaintingInline", nullptr, false},
                                         Ending{"Done", "Buttons/Done", true},
                                         Ending{"Cleared", "Buttons/Clear", true}),
                         [](const auto& p) { return std::string(p.param.label); });

// --- when it saves ---------------------------------------------------------------------------------------

// Mid-stroke (the pointer held) paint waits for the end of the stroke, at most `paintSaveSeconds`, or a
// loss of the focus.
TEST_F(BenchKeeperTest, PaintInMidStrokeIsSavedWithinTheIntervalOrOnTheFocusLoss) {
    Workshop w(profile.Path(), 5, false);  // each save on the device when the frame ends
    w.Press("Notes/NoteA/Take");
    w.host.Step(2);
    w.host.Press({5, 5});  // held beside the toy: a stroke goes on
    w.host.Step(1);
    w.Paint({0.2f, 0.8f, 0.2f, 1}, 10, 3);
    w.host.Step(30);
    EXPECT_NE(OnDisk().texels, w.Texels()) << "half a second into the stroke, nothing new is written";
    w.host.Step(100);  // past two seconds
    EXPECT_EQ(OnDisk().texels, w.Texels());

    w.Paint({0.2f, 0.2f, 0.8f, 1}, 10, 4);
    w.host.Step(1);
    EXPECT_NE(OnDisk().texels, w.Texels());
    w.host.services().scenes.SetPaused(true);
    w.host.Step(1);
    EXPECT_EQ(OnDisk().texels, w.Texels()) << "losing the focus saves the stroke so far";
}

// A folder put in the file's place while the game runs (as a file system that refuses writes would):
// each save fails, the log says so once, and the first save after it is gone writes the bench.
TEST_F(BenchKeeperTest, AFailedWriteIsOneErrorLineAndALaterSaveWritesAgain) {
    Workshop w(profile.Path(), 5, false);
    w.Press("Notes/NoteA/Take");
    w.host.Step(2);
    fs::remove(File());
    fs::create_directories(File() / "in the way");
    for (unsigned stroke = 1; stroke <= 3; ++stroke) {
        w.Paint({0.9f, 0.9f, 0.1f, 1}, 5, stroke);
        w.host.Step(2);
    }
    const auto errors = w.Lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
    fs::remove_all(File());
    w.Paint({0.9f, 0.9f, 0.1f, 1}, 5, 4);
    w.host.Step(2);
    EXPECT_EQ(OnDisk().texels, w.Texels());
}

// --- damaged files ---------------------------------------------------------------------------------------

void Rewrite(const fs::path& file, std::vector<std::uint8_t> bytes) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Cut(const fs::path& file, std::size_t keep) {
    auto bytes = engine::ReadWholeFile(file);
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// A file that checks out as a file but holds what the game cannot restore.
std::vector<std::uint8_t> Edited(const fs::path& file, const std::function<void(game::BenchRecord&)>& edit) {
    game::BenchRecord r = game::DecodeBench(engine::ReadWholeFile(file));
    edit(r);
    return game::EncodeBench(r);
}

struct BenchDamage {
    const char* label;
    std::function<void(const fs::path&)> apply;
};

const std::vector<BenchDamage>& BenchDamages() {
    static const std::vector<BenchDamage> damages = {
        {"Empty", [](const fs::path& f) { Rewrite(f, {}); }},
        {"CutInTheHeader", [](const fs::path& f) { Rewrite(f, Cut(f, 11)); }},
        {"CutInTheOrder", [](const fs::path& f) { Rewrite(f, Cut(f, 22)); }},
        {"CutInTheTexture", [](const fs::path& f) { Rewrite(f, Cut(f, 300)); }},
        {"CutInTheChecksum",
         [](const fs::path& f) { Rewrite(f, Cut(f, engine::ReadWholeFile(f).size() - 1)); }},
        {"RandomBytes",
         [](const fs::path& f) {
             std::mt19937 random(7);
             std::vector<std::uint8_t> bytes(900);
             for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
             Rewrite(f, bytes);
         }},
        {"AFlippedTexel",
         [](const fs::path& f) {
             auto bytes = engine::ReadWholeFile(f);
             bytes[100] ^= 0x40;
             Rewrite(f, bytes);
         }},
        {"AnotherGamesFile",
         [](const fs::path& f) {
             auto bytes = engine::ReadWholeFile(f);
             std::copy_n("\x89PNG\r\n\x1a\n", 8, bytes.begin());
             Rewrite(f, bytes);
         }},
        {"ALaterVersion",
         [](const fs::path& f) {
             auto bytes = engine::ReadWholeFile(f);
             bytes[8] = 2;  // the version, with a checksum that matches it
             const std::uint32_t crc = game::Crc32(std::span(bytes).first(bytes.size() - 4));
             for (int k = 0; k < 4; ++k)
                 bytes[bytes.size() - 4 + k] = static_cast<std::uint8_t>(crc >> (8 * k));
             Rewrite(f, bytes);
         }},
        {"AFolderInItsPlace",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
        {"ATextureOfAnotherSize",
         [](const fs::path& f) {
             Rewrite(f, Edited(f, [](game::BenchRecord& r) {
                         r.width = r.height = 8;
                         r.texels.assign(64, {1, 2, 3, 255});
                     }));
         }},
        {"AnOrderTheCatalogueLacks",
         [](const fs::path& f) { Rewrite(f, Edited(f, [](game::BenchRecord& r) { r.order = 40; })); }},
    };
    return damages;
}

class DamagedBenchFile : public BenchKeeperTest, public testing::WithParamInterface<BenchDamage> {};

TEST_P(DamagedBenchFile, StartsWithAnEmptyBenchAWarningAndTheFileKeptAside) {
    {
        Workshop w(profile.Path(), 3);
        w.Press("Notes/NoteA/Take");
        w.host.Step(1);
        w.Paint({0.9f, 0.1f, 0.1f, 1}, 30, 1);
        w.host.Step(2);
    }
    ASSERT_TRUE(OnDisk().onBench) << "the fixture's file holds a painted toy";
    GetParam().apply(File());

    Workshop w(profile.Path(), 4);
    EXPECT_EQ(w.Toy(), nullptr);
    EXPECT_EQ(w.settings().GetCurrentOrder(), nullptr);
    EXPECT_TRUE(w.Lines(engine::LogLevel::Error).empty());
    const auto warnings = w.Lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(File().string()), std::string::npos) << warnings[0];
    int aside = 0;
    for (const auto& e : fs::directory_iterator(profile.Path()))
        aside += e.path().filename().string().rfind(std::string(game::kBenchFileName) + ".damaged-", 0) == 0;
    EXPECT_EQ(aside, 1);
    w.Press("Notes/NoteC/Take");
    w.host.Step(2);
    w.host.Get<BenchKeeper>("Settings").SaveChanges();
    EXPECT_TRUE(OnDisk().onBench) << "the next save writes a sound file";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBenchFile, testing::ValuesIn(BenchDamages()),
                         [](const auto& p) { return std::string(p.param.label); });

}  // namespace
