#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Bytes.h"
#include "engine/platform/Nrbf.h"
#include "engine/platform/ProfileLock.h"
#include "engine/platform/StorageError.h"
#include "game/state/FileManager.h"
#include "game/state/SaveFile.h"
#include "game/state/Settings.h"
#include "tests/game/state/Damages.h"
#include "tests/game/state/StateFixture.h"
#include "tests/support/OtherEntries.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

using state_test::StateHost;
namespace fs = std::filesystem;

namespace {

// Has to match the clock set in StampedHost, since the tests build the full set-aside names from
// it.
constexpr const char* kStamp = "20240611T101500";

// A host whose clock reads 2024-06-11 10:15:00, the time in the names of set-aside files.
struct StampedHost : StateHost {
    StampedHost() {
        host.services().clock.UseSimulatedNow(engine::DateTime::FromCivil(2024, 6, 11, 10, 15, 0));
    }
};

}  // namespace

TEST(SaveStores, ANeverSavedKeyIsNotFoundAndDoesNotExist) {
    StateHost h;
    EXPECT_THROW(h.Plain().LoadObject<int>("coins"), SaveNotFound);
    EXPECT_THROW(h.Scrambled().LoadObject<int>("Score"), SaveNotFound);
    EXPECT_FALSE(h.Scrambled().Exits("Score"));
    // A missing key is normal on a new profile, so neither the loads nor Exits may log anything.
    EXPECT_TRUE(h.host.LogLines().Lines().empty());
}

TEST(SaveStores, TheTwoStoresNameDifferentFiles) {
    StateHost h;
    h.Scrambled().SaveObject("Level", 5);
    EXPECT_TRUE(h.Scrambled().Exits("Level"));
    EXPECT_EQ(h.Scrambled().LoadObject<int>("Level"), 5);
    EXPECT_THROW(h.Plain().LoadObject<int>("Level"), SaveNotFound);
    // The logged text runs straight from "in" into the folder path, so the expected string has no
    // space there either.
    EXPECT_TRUE(
        h.host.LogLines().Contains(engine::LogLevel::Info, "5 has been saved in" + h.dataDir.string()));
    EXPECT_TRUE(
        h.host.LogLines().Contains(engine::LogLevel::Info, "Object loaded from " + h.dataDir.string()));
}

TEST(SaveStores, EncodeDecryptIsItsOwnInverseAndKeepsTheLength) {
    for (const std::string key :
         {"Score", "HightScore", "Level", "skin", "PlayCount", "a", "Z9_ -", "ключ"}) {
        const std::string once = FileManager::EncodeDecrypt(key);
        EXPECT_NE(once, key);
        EXPECT_EQ(FileManager::EncodeDecrypt(once), key);
        // The result serves as a file name, where a slash would be taken for a folder.
        EXPECT_EQ(once.find('/'), std::string::npos);
    }
    // The length is kept in code units, but size() counts bytes, so the five letters of Level give
    // 10.
    EXPECT_EQ(FileManager::EncodeDecrypt("Level").size(),
              2 * std::string("Level").size());  // 5 code units, 2 bytes each
}

// The names the ball-drop game's values have always had on players' devices, byte for byte: a change to
// the scramble would leave every player's level, scores and skin behind in files the game no longer reads.
// Each name is read back through the plain store, whose file name is the key itself.
TEST(SaveStores, ScrambledFilesKeepTheNamesAlreadyOnPlayersDevices) {
    struct Case {
        const char* key;
        const char* file;  // UTF-8, without ".dat"
    };
    const Case cases[] = {
        {"Score", "\xD1\x93\xD1\xA3\xD1\xAF\xD1\xB2\xD1\xA5"},
        {"Level", "\xD1\x8C\xD1\xA5\xD1\xB6\xD1\xA5\xD1\xAC"},
        {"HightScore", "\xD1\x88\xD1\xA9\xD1\xA7\xD1\xA8\xD1\xB4\xD1\x93\xD1\xA3\xD1\xAF\xD1\xB2\xD1\xA5"},
        {"skin", "\xD1\xB3\xD1\xAB\xD1\xA9\xD1\xAE"},
        {"PlayCount", "\xD1\x90\xD1\xAC\xD1\xA1\xD1\xB9\xD1\x83\xD1\xAF\xD1\xB5\xD1\xAE\xD1\xB4"},
        {"a-b_9", "\xD1\xA1\xD0\xAD\xD1\xA2\xD1\x9F\xD0\xB9"},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", ":;NG"},  // Cyrillic comes back as ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FileManager::EncodeDecrypt(c.key), c.file);
        StateHost h;
        h.Scrambled().SaveObject(c.key, 7);
        EXPECT_EQ(h.Plain().LoadObject<int>(c.file), 7) << "written under its old name";
        h.Plain().SaveObject(c.file, 42);
        EXPECT_EQ(h.Scrambled().LoadObject<int>(c.key), 42) << "an older release's file is read";
    }
}

TEST(SaveStores, OwnershipIsPresenceWhateverTheValue) {
    StateHost h;
    h.Plain().SaveObject("Pallete3", false);
    // A stored false has to load without an exception, because presence is told by the load
    // succeeding and not by the value.
    EXPECT_NO_THROW(h.Plain().LoadObject<bool>("Pallete3"));
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Info, "False has been saved"));
    // The plain store logs "loaded in" where the scrambled store logs "loaded from".
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Info, "Object loaded in " + h.dataDir.string()));
}

TEST(SaveStores, DeleteAllObjectsClearsBothStoresAndLeavesThePreferences) {
    StateHost h;
    h.Plain().SaveObject("coins", 10);
    h.Scrambled().SaveObject("Score", 3);
    h.Prefs().SetFloat("sound", 0.5f);
    // Called on the scrambled store, this also removes the coins of the plain one.
    h.Scrambled().DeleteAllObjects();
    EXPECT_THROW(h.Plain().LoadObject<int>("coins"), SaveNotFound);
    EXPECT_FALSE(h.Scrambled().Exits("Score"));
    EXPECT_FLOAT_EQ(h.Prefs().GetFloat("sound"), 0.5f);
}

TEST(SaveStores, PreferenceDefaultsOfTheCatalogue) {
    StateHost h;
    EXPECT_FLOAT_EQ(h.Prefs().GetFloat("soundStick", -100.0f), -100.0f);
    EXPECT_EQ(h.Prefs().GetInt("Rated", -1), -1);
    EXPECT_EQ(h.Prefs().GetInt("Tutorial0"), 0);
    EXPECT_EQ(h.Prefs().GetString("x"), "");
}

TEST(SaveStores, DamagedOrForeignFilesAreFailuresOtherThanNotFound) {
    StateHost h;
    h.Plain().SaveObject("flag", true);
    EXPECT_THROW(h.Plain().LoadObject<int>("flag"), SaveError);  // a value of another type
    ASSERT_TRUE(h.Drain());
    const auto good = h.Data().Read("flag.dat");
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {good.begin(), good.begin() + static_cast<long>(good.size() / 2)},  // truncated
        {0x01, 0x02, 0x03},                                                 // garbage
        {},                                                                 // empty
    };
    for (const auto& bytes : damaged) {
        h.Data().Write("coins.dat", bytes);
        EXPECT_THROW(h.Plain().LoadObject<int>("coins"), SaveError);
    }
}

TEST(SaveStores, KeysThatNameNoFileAreRefusedAndWriteNothing) {
    StateHost h;
    for (const std::string& key :
         std::vector<std::string>{"a/b", "../coins", std::string("nul\0x", 5), "tab\there"}) {
        EXPECT_THROW(h.Plain().SaveObject(key, 1), SaveError) << key;
    }
    EXPECT_EQ(h.Data().List("*"), std::vector<std::string>{std::string(engine::ProfileLock::kFileName)});
}

TEST(SaveStores, ADamagedValueIsSetAsideReadsAsNothingAndIsWrittenAgainNormally) {
    for (const state_test::Damage& damage : state_test::Damages()) {
        for (const bool scrambled : {false, true}) {
            StampedHost h;
            game::SaveStore& store = scrambled ? h.Scrambled() : h.Plain();
            store.SaveObject("Rated", true);
            ASSERT_TRUE(h.Drain());
            const std::string file = (scrambled ? FileManager::EncodeDecrypt("Rated") : "Rated") + ".dat";
            damage.apply(h.Data().PathOf(file));
            const fs::file_type type = fs::symlink_status(h.Data().PathOf(file)).type();
            SCOPED_TRACE(fmt::format("{}, {} store", damage.label, scrambled ? "scrambled" : "plain"));

            EXPECT_EQ(store.TryLoad<bool>("Rated"), std::nullopt);
            const fs::path aside = h.Data().PathOf(file + ".damaged-" + kStamp);
            EXPECT_EQ(fs::symlink_status(aside).type(), type) << "kept aside as it was";
            EXPECT_FALSE(store.Exits("Rated"));
            EXPECT_TRUE(
                h.host.LogLines().Contains(engine::LogLevel::Warning, h.Data().PathOf(file).string()));
            EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Warning, "\"Rated\""));
            EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Warning, aside.string()));

            EXPECT_TRUE(store.LoadOr("Rated", true));
            EXPECT_TRUE(store.TrySave("Rated", false));
            EXPECT_EQ(store.LoadObject<bool>("Rated"), false);
        }
    }
}

TEST(SaveStores, ADamagedOwnershipEntryStillCountsAndIsWrittenAgain) {
    for (const state_test::Damage& damage : state_test::Damages()) {
        if (std::string(damage.label) == "WrongType") continue;  // any value is a present entry: below
        StampedHost h;
        EXPECT_FALSE(h.Plain().Owns("Pallete3"));
        h.Plain().SaveObject("Pallete3", true);
        ASSERT_TRUE(h.Drain());
        damage.apply(h.Data().PathOf("Pallete3.dat"));
        EXPECT_TRUE(h.Plain().Owns("Pallete3")) << damage.label;
        EXPECT_TRUE(h.Plain().LoadObject<bool>("Pallete3")) << damage.label;
        EXPECT_TRUE(
            fs::exists(fs::symlink_status(h.Data().PathOf(std::string("Pallete3.dat.damaged-") + kStamp))));
    }
    StateHost h;
    h.Plain().SaveObject("Pallete4", 12);  // a value of another type is still a present entry
    EXPECT_TRUE(h.Plain().Owns("Pallete4"));
    EXPECT_EQ(h.Plain().LoadObject<int>("Pallete4"), 12);
}

TEST(SaveStores, ASaveMovesWhatIsNotAFileOutOfTheWay) {
    StampedHost h;
    // Nothing has been saved yet, so the data folder must be created before an entry can be placed
    // in it.
    h.Data().EnsureCreated();
    engine::test::MakeOtherEntry(h.Data().PathOf("Toy7.dat"), engine::test::OtherEntry::Folder);
    // No read comes first here: the save itself has to move the folder aside before it can write
    // the file.
    EXPECT_TRUE(h.Plain().TrySave("Toy7", true));
    EXPECT_TRUE(h.Plain().LoadObject<bool>("Toy7"));
    EXPECT_TRUE(fs::is_directory(h.Data().PathOf(std::string("Toy7.dat.damaged-") + kStamp)));
}

TEST(SaveStores, AFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    StampedHost h;
    h.Plain().SaveObject("coins", 900);
    ASSERT_TRUE(h.Drain());
    h.Data().Write("coins.dat", engine::AsBytes("damaged"));
    h.Data().Write(std::string("coins.dat.damaged-") + kStamp, engine::AsBytes("older"));
    for (int n = 1; n < 100; ++n)
        h.Data().Write(fmt::format("coins.dat.damaged-{}.{}", kStamp, n), engine::AsBytes("x"));
    EXPECT_EQ(h.Plain().LoadOr("coins", 150), 150);
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Warning, "can't be moved aside"));
    EXPECT_FALSE(h.Plain().TrySave("coins", 150));
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Error, "\"coins\" was not saved"));
    EXPECT_EQ(engine::AsText(h.Data().Read("coins.dat")), "damaged");
}

// A write the device refuses: the end of the frame says so once, the file keeps the old value, the run
// goes on with the new one, and the write is made once the fault has passed.
TEST(SaveStores, AFailedWriteIsAnErrorLineKeepsTheOldFileAndLandsOnceTheFaultPasses) {
    StateHost h;
    h.Plain().SaveObject("coins", 900);
    ASSERT_TRUE(h.Drain());
    auto full = std::make_shared<std::atomic<bool>>(true);
    h.Writer().SetBeforeWrite([full](const fs::path&) {
        if (*full) throw engine::StorageError("the disk is full");
    });
    for (const int coins : {3, 4, 5}) {
        EXPECT_TRUE(h.Plain().TrySave("coins", coins)) << "queued";
        EXPECT_FALSE(h.Writer().Drain());  // tried, and failed
        h.host.Step(1);                    // the end of the frame reports it
    }
    const auto& lines = h.host.LogLines().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const engine::LogLine& l) { return l.level == engine::LogLevel::Error; }),
              1)
        << "once, however often it is tried";
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Error, "\"coins\" was not saved"));
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Error, "the disk is full"));
    EXPECT_EQ(h.Plain().LoadObject<int>("coins"), 5) << "the run goes on with what it saved";
    EXPECT_EQ(save::FromValue<int>(save::ReadFile(h.Data(), "coins").value), 900) << "the file is untouched";

    *full = false;
    h.Plain().SaveObject("Score", 1);
    ASSERT_TRUE(h.Drain());
    EXPECT_EQ(save::FromValue<int>(save::ReadFile(h.Data(), "coins").value), 5);
    EXPECT_EQ(save::FromValue<int>(save::ReadFile(h.Data(), "Score").value), 1);
}

// The saves a run makes in its last moment are on the device once its host is gone, however slow the
// device.
TEST(SaveStores, TheEndOfTheHostWritesEverySaveStillQueued) {
    const engine::test::TempFolder folder;
    {
        StateHost h("en", folder.Path());
        h.Writer().SetBeforeWrite(
            [](const fs::path&) { std::this_thread::sleep_for(std::chrono::milliseconds(3)); });
        for (int k = 0; k < 5; ++k) h.Plain().SaveObject("Note" + std::to_string(k), k);
        h.Plain().SaveObject("coins", 321);
        EXPECT_GT(h.Writer().Waiting(), 0u) << "the saves wait on the writer";
    }
    StateHost later("en", folder.Path());
    for (int k = 0; k < 5; ++k) EXPECT_EQ(later.Plain().LoadObject<int>("Note" + std::to_string(k)), k);
    EXPECT_EQ(later.Plain().LoadObject<int>("coins"), 321);
}

// An I/O error or a refused permission on coins.dat, injected where the store reads so that it binds root
// too. The start must not set the file aside and write 150 coins over the player's balance.
TEST(SaveStores, AnUnreadableFileIsKeptAndNotSavedOverUntilItReadsAgain) {
    for (const char* cause : {"Permission denied", "Input/output error"}) {
        SCOPED_TRACE(cause);
        StampedHost h;
        h.Plain().SaveObject("coins", 900);
        ASSERT_TRUE(h.Drain());
        bool failing = true;
        h.Plain().SetBeforeRead([&](std::string_view name) {
            if (failing && name == "coins.dat")
                throw engine::StorageError(std::string("Can't read: ") + cause);
        });
        h.host.LoadSceneJson(state_test::kSettingsScene);
        EXPECT_EQ(h.host.Get<Settings>("Settings").coins, Settings::kStartCoins)
            << "the default, for this run";
        EXPECT_TRUE(h.host.LogLines().Contains(
            engine::LogLevel::Warning,
            h.Data().PathOf("coins.dat").string() + " of \"coins\" cannot be read"));
        EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Warning, cause));
        EXPECT_FALSE(h.host.LogLines().Contains(engine::LogLevel::Error, ""));
        EXPECT_FALSE(h.Plain().TrySave("coins", 5));
        EXPECT_THROW(h.Plain().SaveObject("coins", 5), SaveError);
        EXPECT_FALSE(h.Plain().TrySave("coins", 5)) << "still held after a refused SaveObject";
        EXPECT_FALSE(fs::exists(h.Data().PathOf(std::string("coins.dat.damaged-") + kStamp)));

        failing = false;
        EXPECT_EQ(h.Plain().LoadObject<int>("coins"), 900) << "the balance is there once the fault passes";
        EXPECT_TRUE(h.Plain().TrySave("coins", 905));
        EXPECT_EQ(h.Plain().LoadObject<int>("coins"), 905);
    }
}

// The same fault through real permissions, as a player meets it on a profile restored from another
// account: the run goes on with the starting coins, and coins.dat and the balance in it outlive the run.
TEST(SaveStores, ACoinsFileThePlayerMayNotReadOutlivesTheRunAsItWas) {
    engine::test::RunUnprivileged([] {
        const engine::test::TempFolder folder;
        const fs::path profile = folder.Path() / "profile";
        {
            StateHost earlier("en", profile);
            earlier.Plain().SaveObject("coins", 900);
        }
        const fs::path coins = profile / "coins.dat";
        const std::vector<std::uint8_t> before = engine::ReadWholeFile(coins);
        fs::permissions(coins, fs::perms::none);
        {
            StateHost h("en", profile);
            h.host.LoadSceneJson(state_test::kSettingsScene);
            h.host.Step(2);
            EXPECT_EQ(h.host.Get<Settings>("Settings").coins, Settings::kStartCoins);
            EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Warning,
                                                   coins.string() + " of \"coins\" cannot be read"));
            EXPECT_FALSE(h.Plain().TrySave("coins", 5));
        }
        fs::permissions(coins, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(engine::ReadWholeFile(coins), before) << "nothing was written over it";
        for (const auto& entry : fs::directory_iterator(profile))
            EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos)
                << entry.path().filename() << " set aside";
        StateHost later("en", profile);
        later.host.LoadSceneJson(state_test::kSettingsScene);
        EXPECT_EQ(later.host.Get<Settings>("Settings").coins, 900);
    });
}

TEST(SaveStores, AnUnreadableOwnershipEntryCountsAsOwnedAndIsNotRewritten) {
    StateHost h;
    h.Plain().SaveObject("Pallete3", true);
    ASSERT_TRUE(h.Drain());
    const auto before = fs::last_write_time(h.Data().PathOf("Pallete3.dat"));
    h.Plain().SetBeforeRead([](std::string_view) { throw engine::StorageError("Input/output error"); });
    EXPECT_TRUE(h.Plain().Owns("Pallete3"));
    EXPECT_THROW(h.Plain().LoadObject<bool>("Pallete3"), SaveError);
    EXPECT_EQ(fs::last_write_time(h.Data().PathOf("Pallete3.dat")), before);
}
