/*
 * Runs the program from a command line through e2e::RunSwirlkit and judges it by its exit status,
 * its output and the files it writes. One test plays a scripted order and then starts again on the
 * same data directory, so the second report can match only through what the first run saved. The
 * others ask for a screenshot, one that is decoded and sampled and one whose path cannot be
 * written. Each test works in a temp directory of its own name.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <set>

#include "tests/e2e/RunSwirlkit.h"

namespace {

const char* kHud = "HUD";

// Input for the first run, with each press and release on separate frames. The four moves add up
// to 32 and -32, so the drag that starts at 250, 520 ends 32 pixels away on both axes. The raw
// strings break off only where the HUD path is spliced in.
std::string Script() {
    // A std::string, because + cannot join two plain character arrays or pointers.
    const std::string hud = kHud;
    return R"({"events": [
 {"frame": 3, "type": "press", "object": ")" +
           hud + R"(/Notes/NoteA/Take"},
 {"frame": 5, "type": "release"},
 {"frame": 6, "type": "press", "object": ")" +
           hud + R"(/Cells0/Cell2"},
 {"frame": 7, "type": "release"},
 {"frame": 8, "type": "press", "x": 250, "y": 520},
 {"frame": 9, "type": "move", "dx": 8, "dy": -8},
 {"frame": 10, "type": "move", "dx": 8, "dy": -8},
 {"frame": 11, "type": "move", "dx": 8, "dy": -8},
 {"frame": 12, "type": "move", "dx": 8, "dy": -8},
 {"frame": 13, "type": "release"},
 {"frame": 15, "type": "press", "object": ")" +
           hud + R"(/Buttons/Done"},
 {"frame": 16, "type": "release"}
]})";
}

}  // namespace

TEST(WorkshopRun, AnOrderTakenPaintedAndFinishedPaysAndIsRemembered) {
    const auto dir = e2e::TempDir("workshop");
    std::ofstream(dir / "in.json") << Script();
    // Shared by both runs: with another data directory the second would start from an empty
    // profile and the comparisons would mean nothing.
    const std::string common =
        "--headless --scene Workshop --seed 4 --data-dir '" + (dir / "profile").string() + "'";
    // The last scripted event is on frame 16, so 40 frames leave time for the result to appear
    // after Done.
    const auto first = e2e::RunSwirlkit(common + " --frames 40 --input '" + (dir / "in.json").string() +
                                        "' --report '" + (dir / "first.json").string() + "'");
    ASSERT_EQ(first.status, 0) << first.output;
    const auto r1 = e2e::ReadJson(dir / "first.json");
    // Fatal when missing, since the next lines read through the pointer.
    const auto* price = e2e::ComponentOf(r1, std::string(kHud) + "/ResultStage/Result", "Price");
    ASSERT_NE(price, nullptr) << "no result display after pressing Done";
    const int payout = (*price)["fields"]["count"];
    EXPECT_GT(payout, 0);
    const int coins = (*e2e::ComponentOf(r1, "Settings", "Settings"))["fields"]["coins"];
    // A new profile accounts for 150 coins and the order for the rest: a payout of 30 must give
    // 180.
    EXPECT_EQ(coins, 150 + payout);
    EXPECT_EQ(r1["saves"]["plain"]["coins"]["value"], coins);
    bool toyPlaced = false;
    // rfind with position 0 matches only at the start of the path. The trailing slash asks for a
    // child of ModelPosition, so the empty mount does not count.
    for (const auto& o : r1["objects"])
        toyPlaced = toyPlaced || o["path"].get<std::string>().rfind("Workbench/ModelPosition/", 0) == 0;
    EXPECT_TRUE(toyPlaced);
    EXPECT_EQ(r1["device"]["channels"][0]["id"], "channel_id");  // the reminder's channel is registered

    // No input this time: coins and notes have to come from the data directory.
    const auto second =
        e2e::RunSwirlkit(common + " --frames 5 --report '" + (dir / "second.json").string() + "'");
    ASSERT_EQ(second.status, 0) << second.output;
    const auto r2 = e2e::ReadJson(dir / "second.json");
    EXPECT_EQ((*e2e::ComponentOf(r2, "Settings", "Settings"))["fields"]["coins"], coins);
    for (const char* note : {"NoteA", "NoteB", "NoteC"}) {
        // The saved entry and the price on the note are compared separately, so a note that is
        // saved well but shown differently still fails.
        EXPECT_EQ(r2["saves"]["plain"][note], r1["saves"]["plain"][note]) << note;
        const std::string label = std::string(kHud) + "/Notes/" + note + "/Price";
        EXPECT_EQ((*e2e::ComponentOf(r2, label, "TextMesh"))["fields"]["text"],
                  (*e2e::ComponentOf(r1, label, "TextMesh"))["fields"]["text"]);
    }
}

// The scene builds while the window opens: the first frame must still show all of it.
TEST(WorkshopRun, ARenderedStartShowsTheWholeWorkshopAtTheAskedSize) {
    const auto dir = e2e::TempDir("shot");
    const auto shot = dir / "start.png";
    const auto r =
        e2e::RunSwirlkit("--headless --scene Workshop --frames 2 --seed 1 --size 270x480 --data-dir '" +
                             (dir / "profile").string() + "' --screenshot '" + shot.string() + "'",
                         "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(r.status, 0) << r.output;
    int w = 0, h = 0, channels = 0;
    // The final 3 forces three bytes per pixel whatever the file holds, which the index arithmetic
    // below relies on; channels receives the file's own count.
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    // Row 200, column 135, the middle of a 270 pixel row: (200 * 270 + 135) * 3 is byte 162405.
    const unsigned char* wall = pixels + (200 * w + 135) * 3;  // between the notes and the bench
    EXPECT_NEAR(wall[0], 245, 8);
    EXPECT_NEAR(wall[1], 232, 8);
    EXPECT_NEAR(wall[2], 214, 8);
    // Each pixel is packed into one integer, red highest, so the set drops repeated colours and
    // its size is the number of distinct ones.
    std::set<int> colours;
    for (int i = 0; i < w * h; ++i)
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    EXPECT_GT(colours.size(), 300u) << "the notes, the toys, the bench and the labels are drawn";
    stbi_image_free(pixels);
}

TEST(WorkshopRun, AScreenshotThatCannotBeWrittenEndsTheRunWithTheReason) {
    // Nothing creates the "missing" directory, so the file cannot be opened for writing.
    const auto dir = e2e::TempDir("noshot");
    const auto r = e2e::RunSwirlkit("--headless --scene Workshop --frames 1 --size 90x160 --data-dir '" +
                                        (dir / "profile").string() + "' --screenshot '" +
                                        (dir / "missing" / "shot.png").string() + "'",
                                    "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(
        r.output.find("no screenshot: '" + (dir / "missing" / "shot.png").string() + "' cannot be written"),
        std::string::npos)
        << r.output;
}
