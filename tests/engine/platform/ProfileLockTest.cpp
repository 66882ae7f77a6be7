#include "engine/platform/ProfileLock.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/OtherEntries.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// flock conflicts between separate opens even within one process, so one process can play both copies.
TEST(ProfileLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    test::TempFolder temp;
    const fs::path profile = temp.Path() / "nested" / "profile";
    std::optional<ProfileLock> first = ProfileLock::Acquire(profile);
    EXPECT_TRUE(first->KeepsOthersOut());
    EXPECT_TRUE(fs::is_regular_file(profile / ProfileLock::kFileName));
    EXPECT_THROW(ProfileLock::Acquire(profile), ProfileInUse);

    // A move hands the lock on; it does not let go of it.
    std::optional<ProfileLock> moved(std::move(*first));
    first.reset();
    EXPECT_THROW(ProfileLock::Acquire(profile), ProfileInUse);

    moved.reset();
    EXPECT_TRUE(fs::exists(profile / ProfileLock::kFileName)) << "the file stays; only the lock goes";
    EXPECT_NO_THROW(ProfileLock::Acquire(profile));
    EXPECT_NO_THROW(ProfileLock::Acquire(temp.Path() / "another")) << "other profiles are not in use";
}

class ProfileLockOtherEntryTest : public testing::TestWithParam<test::OtherEntry> {};

// Refused at once (a FIFO must not hang the start) and not as "in use": no copy is running.
TEST_P(ProfileLockOtherEntryTest, SomethingElseUnderTheNameIsAStorageErrorNamingIt) {
    test::TempFolder temp;
    const fs::path file = temp.Path() / ProfileLock::kFileName;
    test::MakeOtherEntry(file, GetParam());
    try {
        ProfileLock::Acquire(temp.Path());
        ADD_FAILURE() << "locked through " << test::NameOf(GetParam());
    } catch (const ProfileInUse& e) {
        ADD_FAILURE() << e.what();
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    if (GetParam() == test::OtherEntry::LinkToFile) {
        EXPECT_EQ(fs::file_size(file.string() + ".target"), 6u) << "the link's target was written";
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, ProfileLockOtherEntryTest, testing::ValuesIn(test::kOtherEntries),
                         test::OtherEntryTestName);

TEST(ProfileLockTest, AFolderThatCannotBeMadeIsAStorageError) {
    test::TempFolder temp;
    std::ofstream(temp.Path() / "file") << "x";
    EXPECT_THROW(ProfileLock::Acquire(temp.Path() / "file" / "profile"), StorageError);
}

}  // namespace
}  // namespace engine
