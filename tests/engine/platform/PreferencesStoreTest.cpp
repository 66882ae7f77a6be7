#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Bytes.h"
#include "engine/platform/PreferencesStore.h"
#include "tests/support/OtherEntries.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesStoreTest : public testing::Test {
protected:
    // The log owns the sink; the raw pointer kept here is valid as long as the log is.
    PreferencesStoreTest() { sink = static_cast<MemorySink*>(log.AddSink(std::make_unique<MemorySink>())); }

    std::unique_ptr<PreferencesStore> Open() {
        return std::make_unique<PreferencesStore>(folder, writer, log);
    }
    fs::path FilePath() const { return folder.PathOf(PreferencesStore::kFileName); }
    void WriteFile(std::string_view text) { folder.Write(PreferencesStore::kFileName, AsBytes(text)); }

    test::TempFolder temp;
    DataFolder folder{temp.Path() / "profile"};
    SaveWriter writer{SaveWriter::Mode::Inline};  // each flush on the device at return
    Log log;
    MemorySink* sink = nullptr;
};

TEST_F(PreferencesStoreTest, AMissingKeyGivesTheDefault) {
    const auto store = Open();
    EXPECT_FALSE(store->HasKey("sound"));
    EXPECT_EQ(store->GetInt("Rated"), 0);
    EXPECT_EQ(store->GetInt("Rated", -1), -1);
    EXPECT_EQ(store->GetFloat("sound"), 0.0f);
    EXPECT_EQ(store->GetFloat("soundStick", -100.0f), -100.0f);
    EXPECT_EQ(store->GetString("name"), "");
    EXPECT_EQ(store->GetString("name", "Ann"), "Ann");
    // A profile without a file is a normal first start and must not be logged.
    EXPECT_TRUE(sink->Lines().empty());
}

// A key holds one value of one type. Reading it as another type gives the caller's default and
// does not convert: GetInt returns -7, not 0 from 0.5.
TEST_F(PreferencesStoreTest, SettingAnotherTypeReplacesTheValue) {
    const auto store = Open();
    store->SetInt("volume", 3);
    store->SetFloat("volume", 0.5f);
    EXPECT_EQ(store->GetInt("volume", -7), -7);
    EXPECT_EQ(store->GetString("volume", "none"), "none");
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(TypeOf(store->Entries()[0].value), PreferenceType::Float);
}

TEST_F(PreferencesStoreTest, ValuesSurviveAFlushIntoANewStore) {
    {
        const auto store = Open();
        store->SetInt("Tutorial0", 1);
        store->SetInt("min", std::numeric_limits<std::int32_t>::min());
        // Two bytes of UTF-8 for one letter, then quotes, a newline and a backslash, which JSON
        // has to escape.
        store->SetString("text", "\xD0\x98\"quoted\"\n\\");
        store->SetString("", "empty key");
        store->Flush();
    }
    const auto store = Open();
    EXPECT_EQ(store->GetInt("Tutorial0"), 1);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetString("text"), "\xD0\x98\"quoted\"\n\\");
    EXPECT_EQ(store->GetString(""), "empty key");
}

TEST_F(PreferencesStoreTest, WritesOnlyOnFlushAndOnlyWhenSomethingChanged) {
    const auto store = Open();
    store->SetInt("startAd", 1);
    EXPECT_FALSE(fs::exists(FilePath()));
    store->Flush();
    EXPECT_TRUE(fs::exists(FilePath()));
    // Removing the file makes a write visible: setting the same value again counts as no change,
    // so the flush must not bring the file back.
    fs::remove(FilePath());
    store->SetInt("startAd", 1);
    store->Flush();
    EXPECT_FALSE(fs::exists(FilePath()));
}

TEST_F(PreferencesStoreTest, TheDestructorFlushes) {
    Open()->SetFloat("music", 0.1f);
    EXPECT_EQ(Open()->GetFloat("music"), 0.1f);
}

TEST_F(PreferencesStoreTest, TheFileIsReadableJson) {
    const auto store = Open();
    store->SetFloat("music", 0.1f);
    store->SetInt("Rated", 1);
    store->Flush();
    const std::string text(AsText(folder.Read(PreferencesStore::kFileName)));
    // The type's name is stored with the value, which keeps int 1 apart from float 1. The number
    // is the short 0.1, not the longer decimal expansion of the float.
    EXPECT_NE(text.find("\"music\": {\n    \"float\": 0.1\n  }"), std::string::npos) << text;
    EXPECT_NE(text.find("\"int\": 1"), std::string::npos) << text;
}

TEST_F(PreferencesStoreTest, FloatsComeBackWithTheSameBits) {
    const std::vector<float> floats{0.1f,
                                    1.0f / 3.0f,
                                    -0.0f,
                                    16777217.0f,
                                    3.4028235e38f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::min(),
                                    -123456.789f,
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};
    {
        const auto store = Open();
        for (std::size_t i = 0; i < floats.size(); ++i) store->SetFloat(std::to_string(i), floats[i]);
        // NaN is kept out of the list because its bits are not compared; it only has to come back
        // as a NaN.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    const auto store = Open();
    // Compares bits because -0.0f == 0.0f would hide a lost sign.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
}

TEST_F(PreferencesStoreTest, DeletionsPersist) {
    {
        const auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        store->Flush();
        // Deleted after the flush, so the file still holds the key and only the destructor's write
        // can remove it. This fails if a deletion does not count as a change.
        store->DeleteKey("a");
    }
    {
        const auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
    }
    EXPECT_TRUE(Open()->Entries().empty());
}

TEST_F(PreferencesStoreTest, EntriesListEveryKeyInOrder) {
    const auto store = Open();
    store->SetString("z", "last");
    store->SetInt("a", 1);
    store->SetFloat("m", 2.5f);
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].value, PreferenceValue{1});
    EXPECT_EQ(entries[1].value, PreferenceValue{2.5f});
    EXPECT_EQ(entries[2].value, PreferenceValue{std::string("last")});
}

class DamagedPreferencesTest : public PreferencesStoreTest,
                               public testing::WithParamInterface<std::string> {};

TEST_P(DamagedPreferencesTest, IsSetAsideAndTheStoreStartsEmpty) {
    WriteFile(GetParam());
    const auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_FALSE(store->IsReadOnly());
    const fs::path aside = folder.PathOf(PreferencesStore::kDamagedFileName);
    // The damaged text is kept byte for byte, so a player's data can still be recovered by hand.
    EXPECT_EQ(AsText(folder.Read(PreferencesStore::kDamagedFileName)), GetParam());
    EXPECT_TRUE(sink->Contains(LogLevel::Error, FilePath().string())) << sink->Lines().at(0).text;
    EXPECT_TRUE(sink->Contains(LogLevel::Error, aside.string())) << sink->Lines().at(0).text;
    store->SetInt("Rated", 1);
    // The first store is still alive here, so without this flush the new one would not see the
    // value.
    store->Flush();
    EXPECT_EQ(Open()->GetInt("Rated"), 1);
}

// One bad entry condemns the whole file, and an empty file counts as damaged, not as missing. The
// numbers sit just outside their types: 2147483648 is one above the largest int, 1e39 is too large
// for a float and 1e400 even for a double.
INSTANTIATE_TEST_SUITE_P(Contents, DamagedPreferencesTest,
                         testing::Values("", "not json", "{\"a\": {\"int\": 1}", "[1, 2]", "{\"a\": 5}",
                                         "{\"a\": {\"int\": \"5\"}}", "{\"a\": {\"int\": 1.5}}",
                                         "{\"a\": {\"int\": 2147483648}}", "{\"a\": {\"float\": true}}",
                                         "{\"a\": {\"float\": 1e39}}", "{\"a\": {\"float\": 1e400}}",
                                         "{\"a\": {\"string\": 5}}", "{\"a\": {\"bool\": true}}",
                                         "{\"a\": {\"int\": 1, \"float\": 2}}",
                                         "{\"a\": {\"string\": \"\xFF\"}}"));

// The first damaged copy must survive, so the second gets the suffix .1 instead of replacing it.
TEST_F(PreferencesStoreTest, ASecondDamagedFileGetsANumberedName) {
    WriteFile("damaged once");
    Open();
    WriteFile("damaged twice");
    Open();
    EXPECT_EQ(AsText(folder.Read("preferences.json.damaged")), "damaged once");
    EXPECT_EQ(AsText(folder.Read("preferences.json.damaged.1")), "damaged twice");
}

class OtherEntryPreferencesTest : public PreferencesStoreTest,
                                  public testing::WithParamInterface<test::OtherEntry> {};

// Nothing is followed or written through: the entry is kept aside as it was, and the store writes anew.
TEST_P(OtherEntryPreferencesTest, IsSetAsideUntouchedAndTheStoreStartsEmpty) {
    // The entry is made directly at the path, so its folder has to exist first.
    folder.EnsureCreated();
    test::MakeOtherEntry(FilePath(), GetParam());
    // Taken before the store opens and moves the entry. symlink_status looks at a link itself, not
    // at its target.
    const fs::file_type type = fs::symlink_status(FilePath()).type();
    {
        const auto store = Open();
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_FALSE(store->IsReadOnly());
        EXPECT_TRUE(sink->Contains(LogLevel::Error, FilePath().string()));
        store->SetInt("Rated", 1);
    }
    const fs::path aside = folder.PathOf(PreferencesStore::kDamagedFileName);
    EXPECT_EQ(fs::symlink_status(aside).type(), type);
    if (GetParam() == test::OtherEntry::LinkToFile) {
        EXPECT_EQ(fs::read_symlink(aside), "preferences.json.target");
        EXPECT_EQ(AsText(folder.Read("preferences.json.target")), "linked");
    }
    EXPECT_EQ(Open()->GetInt("Rated"), 1);
}

INSTANTIATE_TEST_SUITE_P(Entries, OtherEntryPreferencesTest, testing::ValuesIn(test::kOtherEntries),
                         test::OtherEntryTestName);

TEST_F(PreferencesStoreTest, AFileLargerThanAnyTheGameWritesIsSetAside) {
    // One byte over the read limit.
    WriteFile(std::string(kMaxReadBytes + 1, ' '));
    EXPECT_FALSE(Open()->IsReadOnly());
    EXPECT_TRUE(folder.Exists(PreferencesStore::kDamagedFileName));
}

// Its own folder, writer and log, made in the unprivileged run: the fixture's folder is root's in CI, and
// the fixture's writer thread stays behind in the parent.
TEST_F(PreferencesStoreTest, AFileWithoutReadPermissionIsNeverOverwritten) {
    test::RunUnprivileged([] {
        const test::TempFolder own;
        DataFolder profile(own.Path() / "profile");
        SaveWriter writes(SaveWriter::Mode::Inline);
        Log errors;
        const auto* lines = static_cast<MemorySink*>(errors.AddSink(std::make_unique<MemorySink>()));
        profile.Write(PreferencesStore::kFileName, AsBytes("{\"sound\": {\"float\": 0.5}}"));
        const fs::path file = profile.PathOf(PreferencesStore::kFileName);
        fs::permissions(file, fs::perms::none);
        {
            PreferencesStore store(profile, writes, errors);
            EXPECT_TRUE(store.IsReadOnly());
            EXPECT_TRUE(lines->Contains(LogLevel::Error, file.string()));
            store.SetFloat("sound", 1.0f);
            store.Flush();
        }
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(PreferencesStore(profile, writes, errors).GetFloat("sound"), 0.5f);
        EXPECT_FALSE(profile.Exists(PreferencesStore::kDamagedFileName));
    });
}

}  // namespace
}  // namespace engine
