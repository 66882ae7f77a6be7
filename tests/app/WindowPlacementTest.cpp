// The window's size and full-screen state kept in the profile, and the command-line options around them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/OtherEntries.h"
#include "tests/support/TempFolder.h"

namespace {

struct Profile {
    engine::MemorySink& Lines() { return *sink_; }
    engine::test::TempFolder folder;
    engine::DataFolder data{folder.Path()};
    engine::Log log;
    engine::MemorySink* sink_ =
        static_cast<engine::MemorySink*>(log.AddSink(std::make_unique<engine::MemorySink>()));
};

TEST(WindowPlacement, WhatTheFileHoldsOrAWarningNamingItAndTheDefaultSize) {
    struct Case {
        const char* text;
        std::optional<app::WindowPlacement> expected;
    };
    const Case cases[] = {
        {R"({"width": 700, "height": 900, "fullscreen": true})", app::WindowPlacement{700, 900, true}},
        {R"({"width": 540, "height": 960})", app::WindowPlacement{540, 960, false}},
        {R"({"width": 4096, "height": 1})", app::WindowPlacement{4096, 1, false}},
        {R"({"width": 0, "height": 900})", std::nullopt},
        {R"({"width": 5000, "height": 900})", std::nullopt},
        {R"({"width": "700", "height": 900})", std::nullopt},
        {R"({"width": 700.5, "height": 900})", std::nullopt},
        {R"({"width": 700, "height": 900, "fullscreen": "yes"})", std::nullopt},
        {R"([700, 900])", std::nullopt},
        {R"({"width": 700, "hei)", std::nullopt},
        {R"({"width": 700, "height": 900, "fullscreen": tr)", std::nullopt},
        {R"({"width": 700, "height": 900)", std::nullopt},
        {R"({"width": 700, "height": 900, "fullscreen": true}})", std::nullopt},
        {"", std::nullopt},
        {R"({"width": 1e3, "height": 900})", std::nullopt},
        {R"({"width": 700.0, "height": 900})", std::nullopt},
        {R"({"width": -700, "height": 900})", std::nullopt},
        {R"({"width": 700, "height": 1e999})", std::nullopt},
        {R"({"width": 700, "height": 99999999999999999999999})", std::nullopt},
        {R"({"width": 18446744073709551615, "height": 900})", std::nullopt},
        {R"({"width": 9223372036854775808, "height": 900})", std::nullopt},
        {R"({"width": 4294967997, "height": 900})", std::nullopt},  // 701 once cut to 32 bits
        {R"({"width": -9223372036854775808, "height": 900})", std::nullopt},
    };
    for (const Case& c : cases) {
        Profile p;
        EXPECT_EQ(app::ParseWindowPlacement(c.text, "profile/window.json", p.log), c.expected) << c.text;
        EXPECT_EQ(p.Lines().Contains(engine::LogLevel::Warning, "profile/window.json: "), !c.expected)
            << c.text;
    }
}

// Copying or printing a value recurses once per level of nesting: 200,000 levels would overflow the stack
// long before a check of the value's shape could refuse it.
TEST(WindowPlacement, DeepNestingIsRefusedBeforeItIsBuilt) {
    for (const char* open : {"[", "{\"width\":"}) {
        std::string text;
        for (int i = 0; i < 200000; ++i) text += open;
        Profile p;
        EXPECT_EQ(app::ParseWindowPlacement(text, "profile/window.json", p.log), std::nullopt) << open;
        EXPECT_TRUE(
            p.Lines().Contains(engine::LogLevel::Warning, "profile/window.json: arrays and objects nested"))
            << open;
    }
}

TEST(WindowPlacement, ASavedPlacementComesBackAndAMissingOrUnusableFileGivesNone) {
    Profile p;
    EXPECT_EQ(app::LoadWindowPlacement(p.data, p.log), std::nullopt);
    EXPECT_TRUE(p.Lines().Lines().empty()) << "a first start is not a damage";
    app::SaveWindowPlacement(p.data, {1280, 720, true}, p.log);
    EXPECT_EQ(app::LoadWindowPlacement(p.data, p.log), (app::WindowPlacement{1280, 720, true}));
    // The temporary stream closes at the end of this statement, so the blanks are on disk before
    // the load reads them.
    std::ofstream(p.folder.Path() / "window.json", std::ios::trunc) << std::string(10000, ' ');
    EXPECT_EQ(app::LoadWindowPlacement(p.data, p.log), std::nullopt);
    std::filesystem::remove(p.folder.Path() / "window.json");
    std::filesystem::create_directory(p.folder.Path() / "window.json");
    EXPECT_EQ(app::LoadWindowPlacement(p.data, p.log), std::nullopt);
    // The log was empty after the first load, so the save, the good load and the two unusable
    // loads may add just two lines between them.
    EXPECT_EQ(p.Lines().Lines().size(), 2u);
    app::SaveWindowPlacement(p.data, {700, 900, false}, p.log);  // refused: a folder holds the name
    EXPECT_TRUE(p.Lines().Contains(engine::LogLevel::Warning, "the window's size is not remembered"));
}

// What stands in the file's place is refused at once with a warning naming it: a FIFO would block a
// reader that waits for a writer, and a link is not a file of the profile (a save would replace it).
class WindowPlacementOtherEntry : public testing::TestWithParam<engine::test::OtherEntry> {};

TEST_P(WindowPlacementOtherEntry, IsAWarningAndTheDefaultSize) {
    Profile p;
    engine::test::MakeOtherEntry(p.folder.Path() / "window.json", GetParam());
    EXPECT_EQ(app::LoadWindowPlacement(p.data, p.log), std::nullopt);
    EXPECT_TRUE(p.Lines().Contains(engine::LogLevel::Warning, (p.folder.Path() / "window.json").string()));
}

INSTANTIATE_TEST_SUITE_P(Entries, WindowPlacementOtherEntry, testing::ValuesIn(engine::test::kOtherEntries),
                         engine::test::OtherEntryTestName);

TEST(WindowPlacement, AFileLargerThanItsLimitIsNotReadThrough) {
    Profile p;
    // Well-formed, so only the size can refuse it.
    std::ofstream(p.folder.Path() / "window.json")
        << R"({"width": 700, "height": 900, "pad": ")" << std::string(5000, 'x') << "\"}";
    EXPECT_EQ(app::LoadWindowPlacement(p.data, p.log), std::nullopt);
    EXPECT_TRUE(p.Lines().Contains(engine::LogLevel::Warning, "window.json: larger than 4096 bytes"));
}

TEST(CommandLineOptions, SizeAndNetworkOnTheCommandLineWinAndVersionNeedsNothingElse) {
    EXPECT_TRUE(app::Parse({"--size", "800x600"}).sizeGiven);
    EXPECT_FALSE(app::Parse({}).sizeGiven);
    EXPECT_EQ(app::Parse({}).network, std::nullopt);
    EXPECT_EQ(app::Parse({"--network", "off"}).network, false);
    EXPECT_EQ(app::Parse({"--network", "on"}).network, true);
    EXPECT_THROW(app::Parse({"--network", "yes"}), app::UsageError);
    const app::Options version = app::Parse({"--headless", "--version"});
    EXPECT_TRUE(version.version);
    EXPECT_EQ(app::VersionLine(), std::string("swirlkit ") + SWIRLKIT_VERSION + "\n");
}

}  // namespace
