#include <gtest/gtest.h>

#include "game/state/FileManager.h"
#include "game/state/SaveAndLoad.h"
#include "tests/game/state/StateFixture.h"

using state_test::StateHost;

TEST(SaveStores, ANeverSavedKeyIsNotFoundAndDoesNotExist) {
    StateHost h;
    EXPECT_THROW(SaveAndLoad::LoadObject<int>("coins"), SaveNotFound);
    EXPECT_THROW(FileManager::LoadObject("Score"), SaveNotFound);
    EXPECT_FALSE(FileManager::Exits("Score"));
    EXPECT_TRUE(h.host.LogLines().Lines().empty());
}

TEST(SaveStores, TheTwoStoresNameDifferentFiles) {
    StateHost h;
    FileManager::SaveObject("Level", 5);
    EXPECT_TRUE(FileManager::Exits("Level"));
    EXPECT_EQ(FileManager::LoadObject("Level"), 5);
    EXPECT_THROW(SaveAndLoad::LoadObject<int>("Level"), SaveNotFound);
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Info, "5 has been saved in" + h.dataDir.string()));
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Info, "Object loaded from " + h.dataDir.string()));
}

TEST(SaveStores, EncodeDecryptIsItsOwnInverseAndKeepsTheLength) {
    for (const std::string key : {"Score", "HightScore", "Level", "skin", "PlayCount", "a", "Z9_ -", "ключ"}) {
        const std::string once = FileManager::EncodeDecrypt(key);
        EXPECT_NE(once, key);
        EXPECT_EQ(FileManager::EncodeDecrypt(once), key);
        EXPECT_EQ(once.find('/'), std::string::npos);
    }
    EXPECT_EQ(FileManager::EncodeDecrypt("Level").size(), 2 * std::string("Level").size());  // 5 code units, 2 bytes each
}

TEST(SaveStores, OwnershipIsPresenceWhateverTheValue) {
    StateHost h;
    SaveAndLoad::SaveObject("Pallete3", false);
    EXPECT_NO_THROW(SaveAndLoad::LoadObject<bool>("Pallete3"));
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Info, "False has been saved"));
    EXPECT_TRUE(h.host.LogLines().Contains(engine::LogLevel::Info, "Object loaded in " + h.dataDir.string()));
}

TEST(SaveStores, DeleteAllObjectsAndResetPrefsClearOppositeStores) {
    StateHost h;
    SaveAndLoad::SaveObject("coins", 10);
    FileManager::SaveObject("Score", 3);
    h.Prefs().SetFloat("sound", 0.5f);
    FileManager::DeleteAllObjects();
    EXPECT_THROW(SaveAndLoad::LoadObject<int>("coins"), SaveNotFound);
    EXPECT_FALSE(FileManager::Exits("Score"));
    EXPECT_FLOAT_EQ(FileManager::GetFloat("sound"), 0.5f);
    SaveAndLoad::SaveObject("coins", 10);
    SaveAndLoad::ResetPrefs();
    EXPECT_FLOAT_EQ(FileManager::GetFloat("sound", 1.0f), 1.0f);
    EXPECT_EQ(SaveAndLoad::LoadObject<int>("coins"), 10);
}

TEST(SaveStores, PreferenceDefaults) {
    StateHost h;
    EXPECT_FLOAT_EQ(FileManager::GetFloat("soundStick", -100.0f), -100.0f);
    EXPECT_EQ(FileManager::GetInt("Rated", -1), -1);
    EXPECT_EQ(SaveAndLoad::GetInt("Tutorial0"), 0);
    EXPECT_EQ(SaveAndLoad::GetString("x"), "");
}

TEST(SaveStores, DamagedOrForeignFilesAreFailuresOtherThanNotFound) {
    StateHost h;
    SaveAndLoad::SaveObject("flag", true);
    EXPECT_THROW(SaveAndLoad::LoadObject<int>("flag"), SaveError);  // a value of another type
    const auto good = h.Data().Read("flag.dat");
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {good.begin(), good.begin() + static_cast<long>(good.size() / 2)},  // truncated
        {0x01, 0x02, 0x03},                                                  // garbage
        {},                                                                  // empty
    };
    for (const auto& bytes : damaged) {
        h.Data().Write("coins.dat", bytes);
        EXPECT_THROW(SaveAndLoad::LoadObject<int>("coins"), SaveError);
    }
}

TEST(SaveStores, KeysThatNameNoFileAreRefusedAndWriteNothing) {
    StateHost h;
    for (const std::string& key : std::vector<std::string>{"a/b", "../coins", std::string("nul\0x", 5), "tab\there"}) {
        EXPECT_THROW(SaveAndLoad::SaveObject(key, 1), SaveError) << key;
    }
    EXPECT_TRUE(h.Data().List("*").empty());
}
