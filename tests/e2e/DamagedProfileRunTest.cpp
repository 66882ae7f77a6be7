// The game, started on a profile with damaged files, plays an order to its payout; the coins earned before
// are kept, the damaged files are kept aside, and the next start is clean.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/e2e/RunSwirlkit.h"

namespace fs = std::filesystem;

namespace damaged_run {

const std::string kHud = "HUD";

// Takes the first note's order, paints a few strokes and presses Done.
std::string Script() {
    return R"({"events": [
 {"frame": 3, "type": "press", "object": ")" +
           kHud + R"(/Notes/NoteA/Take"},
 {"frame": 5, "type": "release"},
 {"frame": 6, "type": "press", "object": ")" +
           kHud + R"(/Cells0/Cell2"},
 {"frame": 7, "type": "release"},
 {"frame": 8, "type": "press", "x": 250, "y": 520},
 {"frame": 9, "type": "move", "dx": 8, "dy": -8},
 {"frame": 10, "type": "move", "dx": 8, "dy": -8},
 {"frame": 11, "type": "release"},
 {"frame": 15, "type": "press", "object": ")" +
           kHud + R"(/Buttons/Done"},
 {"frame": 16, "type": "release"}
]})";
}

int Coins(const nlohmann::json& report) {
    return (*e2e::ComponentOf(report, "Settings", "Settings"))["fields"]["coins"];
}

int Paid(const nlohmann::json& report) {
    const auto* price = e2e::ComponentOf(report, kHud + "/ResultStage/Result", "Price");
    return price ? (*price)["fields"]["count"].get<int>() : -1;
}

std::vector<std::string> Lines(const nlohmann::json& report, const std::string& level) {
    std::vector<std::string> lines;
    for (const auto& line : report["log"])
        if (line["level"] == level) lines.push_back(line["text"]);
    return lines;
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

bool KeptAside(const fs::path& profile, const std::string& file) {
    for (const auto& entry : fs::directory_iterator(profile))
        if (entry.path().filename().string().rfind(file + ".damaged-", 0) == 0) return true;
    return false;
}

TEST(DamagedProfileRun, PlaysAnOrderToItsPayoutAndKeepsWhatWasEarned) {
    const auto dir = e2e::TempDir("damaged");
    const fs::path profile = dir / "profile";
    std::ofstream(dir / "in.json") << Script();
    const std::string common =
        "--headless --scene Workshop --seed 4 --system-language en --data-dir '" + profile.string() + "'";
    const std::string play = common + " --frames 40 --input '" + (dir / "in.json").string() + "'";

    const auto first = e2e::RunSwirlkit(play + " --report '" + (dir / "first.json").string() + "'");
    ASSERT_EQ(first.status, 0) << first.output;
    const int earned = Coins(e2e::ReadJson(dir / "first.json"));
    ASSERT_GT(earned, 150) << "the first order paid";

    // The damage: a price file that is a FIFO (which used to hang the start), a language file of random
    // bytes, a folder where an owned toy's entry was, a cut note, and a temporary of a killed save.
    fs::remove(profile / "palleteCost.dat");
    ASSERT_EQ(::mkfifo((profile / "palleteCost.dat").c_str(), 0600), 0);
    std::ofstream(profile / "Language.dat", std::ios::trunc) << "\x9C\x01\xFEgarbage";
    fs::remove(profile / "Toy7.dat");
    fs::create_directory(profile / "Toy7.dat");
    fs::resize_file(profile / "NoteB.dat", 10);
    std::ofstream(profile / ".coins.dat.tmp-Ab12Cd") << "half a save";

    const auto second = e2e::RunSwirlkit(play + " --report '" + (dir / "second.json").string() + "'");
    ASSERT_EQ(second.status, 0) << second.output;
    const auto r2 = e2e::ReadJson(dir / "second.json");
    const int paid = Paid(r2);
    EXPECT_GT(paid, 0) << "the order was paid";
    EXPECT_EQ(Coins(r2), earned + paid) << "the coins earned before the damage are kept";
    EXPECT_EQ(r2["saves"]["plain"]["coins"]["value"], earned + paid);
    EXPECT_EQ(r2["saves"]["plain"]["palleteCost"]["value"], 50);
    EXPECT_EQ(r2["saves"]["plain"]["Language"]["value"], "English");
    EXPECT_EQ(r2["saves"]["plain"]["Toy7"]["value"], true);
    EXPECT_TRUE(Lines(r2, "error").empty()) << second.output;
    const auto warnings = Lines(r2, "warning");
    for (const char* file : {"palleteCost.dat", "Language.dat", "Toy7.dat", "NoteB.dat"}) {
        EXPECT_TRUE(KeptAside(profile, file)) << file;
        EXPECT_TRUE(AnyContains(warnings, (profile / file).string())) << file << " is not named in a warning";
    }
    EXPECT_FALSE(fs::exists(profile / ".coins.dat.tmp-Ab12Cd"));

    const auto third =
        e2e::RunSwirlkit(common + " --frames 5 --report '" + (dir / "third.json").string() + "'");
    ASSERT_EQ(third.status, 0) << third.output;
    const auto r3 = e2e::ReadJson(dir / "third.json");
    EXPECT_EQ(Coins(r3), earned + paid);
    EXPECT_TRUE(Lines(r3, "warning").empty()) << third.output;
    if (!HasFailure()) fs::remove_all(dir);  // kept to look at when a check failed
}

}  // namespace damaged_run
