#include <gtest/gtest.h>

#include "tests/e2e/RunSwirlkit.h"

TEST(CommandLine, AHeadlessRunReportsTheScene) {
    const auto dir = e2e::TempDir("run");
    const auto report = dir / "r.json";
    const auto r = e2e::RunSwirlkit("--headless --scene Workshop --frames 120 --seed 3 --data-dir '" +
                                    (dir / "profile").string() + "' --report '" + report.string() + "'");
    // Stops the test here on failure, since the report read next may not exist after a failed run.
    ASSERT_EQ(r.status, 0) << r.output;
    const auto j = e2e::ReadJson(report);
    EXPECT_EQ(j["scene"], "Workshop");
    EXPECT_EQ(j["frames"], 120);
    // Without this flag the test would pass when no object carries a Settings component, because
    // the check inside the loop would never run.
    bool sawSettings = false;
    for (const auto& o : j["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "Settings") {
                sawSettings = true;
                EXPECT_EQ(c["fields"]["coins"], 150);
            }
    EXPECT_TRUE(sawSettings);
    EXPECT_EQ(j["saves"]["plain"]["coins"]["value"], 150);
    EXPECT_EQ(j["saves"]["plain"]["Language"]["value"], "English");
}

TEST(CommandLine, BadArgumentsExitWithTwoAndTheUsage) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--headless", "--headless needs --frames N"},
        {"--headless --frames x", "--frames needs a whole number"},
        {"--headless --frames 1 --scene Nowhere", "no scene named 'Nowhere'"},
        {"--headless --frames 1 --ads maybe", "--ads needs ready, unready or off"},
        {"--headless --frames 1 --size 10", "--size needs WxH"},
        {"--headless --frames 1 --clock 2026-02-31", "--clock needs a date and time that exist"},
        {"--headless --frames 1 --clock 2025-02-29T10:00", "not '2025-02-29T10:00'"},
        {"--headless --frames 1 --clock 2026-01-01T25:00", "--clock needs a date and time that exist"},
    };
    for (const auto& [args, message] : cases) {
        const auto r = e2e::RunSwirlkit(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
    }
    EXPECT_EQ(e2e::RunSwirlkit("--help").status, 0);
}

TEST(CommandLine, AMalformedSceneExitsWithTwoNamingTheFileAndPlace) {
    const auto content = e2e::TempDir("content");
    std::filesystem::create_directories(content / "scenes");
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the game starts.
    std::ofstream(content / "project.json") << R"({"scenes": ["Broken"]})";
    std::ofstream(content / "scenes" / "Broken.json")
        << R"({"name": "Broken", "objects": [{"name": "Box", "components": [{"type": "Camera", "fields": {"fieldOfView": "wide"}}]}]})";
    const auto r = e2e::RunSwirlkit("--headless --frames 5 --data-dir '" + (content / "p").string() + "'",
                                    "SWIRLKIT_CONTENT_DIR='" + content.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("scenes/Broken.json: object 'Box', component 'Camera', field 'fieldOfView'"),
              std::string::npos)
        << r.output;
}

TEST(CommandLine, AScriptedInputFileWithABadEventIsRefused) {
    const auto dir = e2e::TempDir("input");
    // The event is well formed apart from its type, so the message must point at index 0 and frame
    // 2.
    std::ofstream(dir / "in.json") << R"({"events": [{"frame": 2, "type": "tap", "x": 1, "y": 1}]})";
    const auto r = e2e::RunSwirlkit("--headless --frames 5 --data-dir '" + (dir / "p").string() +
                                    "' --input '" + (dir / "in.json").string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("event 0 (frame 2): unknown event type \"tap\""), std::string::npos) << r.output;
}

TEST(CommandLine, VersionPrintsTheGamesVersionAndRunsNothing) {
    const auto r = e2e::RunSwirlkit("--version");
    EXPECT_EQ(r.status, 0) << r.output;
    // rfind from position 0 can match only at the very start, so this demands a prefix, not just
    // an occurrence.
    EXPECT_EQ(r.output.rfind("swirlkit ", 0), 0u) << r.output;
    EXPECT_EQ(r.output.find("[info]"), std::string::npos) << "it loaded something";
}
