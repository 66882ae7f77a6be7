#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/Bytes.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/StorageError.h"
#include "tests/support/OtherEntries.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One row of the precedence table. The name becomes part of the test's name, so it must be made of
// letters and digits; an empty optional means that the source was not given at all.
struct ResolveCase {
    std::string name;
    std::optional<std::string> argument;
    DataFolderEnvironment environment;
    fs::path expected;
};

class DataFolderResolveTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolveTest, FollowsTheOrderOfPrecedence) {
    EXPECT_EQ(DataFolder::Resolve(GetParam().argument, GetParam().environment), GetParam().expected);
}

// Has the variable, the XDG folder and the home folder set together, so that a case shows which
// source wins and not merely which one is there.
const DataFolderEnvironment kAll{"/env/dir", "/xdg", "/home/ann"};

// The order is argument, variable, XDG data folder, home. An empty string counts as not given, so
// the next source is used: an empty variable with "/xdg" set gives "/xdg/swirlkit". The first two
// are taken as they stand, while the last two get a subfolder added.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolderResolveTest,
    testing::Values(
        ResolveCase{"ArgumentFirst", "/arg/dir", kAll, "/arg/dir"},
        ResolveCase{"ThenTheVariable", std::nullopt, kAll, "/env/dir"},
        ResolveCase{"EmptyArgumentIsUnset", "", kAll, "/env/dir"},
        ResolveCase{"ThenXdgDataHome", std::nullopt, {std::nullopt, "/xdg", "/home/ann"}, "/xdg/swirlkit"},
        ResolveCase{"EmptyVariableIsUnset", std::nullopt, {"", "/xdg", "/home/ann"}, "/xdg/swirlkit"},
        ResolveCase{"ThenHome",
                    std::nullopt,
                    {std::nullopt, std::nullopt, "/home/ann"},
                    "/home/ann/.local/share/swirlkit"},
        ResolveCase{"RelativeXdgIsIgnored",
                    std::nullopt,
                    {std::nullopt, "xdg", "/home/ann"},
                    "/home/ann/.local/share/swirlkit"}),
    [](const auto& test) { return test.param.name; });

// A relative argument is resolved against the current directory, unlike a relative XDG path, which
// is passed over.
TEST(DataFolderResolveTest, MakesARelativeArgumentAbsolute) {
    EXPECT_EQ(DataFolder::Resolve("profile", {}), fs::current_path() / "profile");
}

// With no source at all there is no silent default; the error names the option that would supply a
// folder.
TEST(DataFolderResolveTest, WithoutAnyFolderSaysHowToGiveOne) {
    try {
        DataFolder::Resolve(std::nullopt, {});
        ADD_FAILURE() << "resolved a folder from nothing";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
    }
}

// Building the DataFolder creates nothing on disk. It takes its path from temp, so temp must be
// declared first.
class DataFolderTest : public testing::Test {
protected:
    test::TempFolder temp;
    DataFolder folder{temp.Path() / "profile"};
};

// Asking about files must not create the folder: a miss gives false, an empty list or
// FileNotFoundError, and the root is still absent afterwards. The first Write creates it.
TEST_F(DataFolderTest, IsCreatedByTheFirstWriteOnly) {
    EXPECT_FALSE(folder.Exists("coins.dat"));
    EXPECT_TRUE(folder.List("*").empty());
    EXPECT_THROW(folder.Read("coins.dat"), FileNotFoundError);
    EXPECT_FALSE(folder.Delete("coins.dat"));
    EXPECT_FALSE(fs::exists(folder.Root()));
    folder.Write("coins.dat", AsBytes("150"));
    EXPECT_TRUE(folder.Exists("coins.dat"));
    EXPECT_EQ(AsText(folder.Read("coins.dat")), "150");
}

TEST_F(DataFolderTest, DeletesAFile) {
    folder.Write("coins.dat", AsBytes("150"));
    EXPECT_TRUE(folder.Delete("coins.dat"));
    EXPECT_FALSE(folder.Exists("coins.dat"));
    EXPECT_FALSE(folder.Delete("coins.dat"));
}

// Names come back sorted by byte value, so ".dat" is first and the name starting with byte 0xD0 is
// last. The star also matches nothing, which lets ".dat" in, while directories and files in
// subfolders are left out.
TEST_F(DataFolderTest, ListsMatchingFilesDirectlyInTheFolderInOrder) {
    for (const char* name : {"b.dat", "a.dat", ".dat", "preferences.json", "a.dat.old", "\xD0\x98.dat"})
        folder.Write(name, AsBytes("x"));
    fs::create_directory(folder.Root() / "folder.dat");
    fs::create_directory(folder.Root() / "sub");
    folder.Write("sub.dat", AsBytes("x"));
    DataFolder(folder.Root() / "sub").Write("inner.dat", AsBytes("x"));
    EXPECT_EQ(folder.List("*.dat"),
              (std::vector<std::string>{".dat", "a.dat", "b.dat", "sub.dat", "\xD0\x98.dat"}));
    // The question mark stands for exactly one byte: ".dat" has none before the dot and the
    // non-ASCII name has two, so neither matches.
    EXPECT_EQ(folder.List("?.dat"), (std::vector<std::string>{"a.dat", "b.dat"}));
}

// A plain POSIX rename would silently replace "b"; here the call must throw and leave its content
// as it was.
TEST_F(DataFolderTest, RenameNeverReplacesAFile) {
    folder.Write("a", AsBytes("1"));
    folder.Write("b", AsBytes("2"));
    EXPECT_THROW(folder.Rename("a", "b"), StorageError);
    EXPECT_EQ(AsText(folder.Read("b")), "2");
    folder.Rename("a", "c");
    EXPECT_FALSE(folder.Exists("a"));
    EXPECT_EQ(AsText(folder.Read("c")), "1");
}

// 255 bytes is the longest name accepted, and 256 is among the refused names further down. "..dat"
// shows that two leading dots are fine as long as the name is not exactly "..".
TEST_F(DataFolderTest, TakesNamesInAnyScriptUpToTheLimit) {
    for (const std::string& name :
         {std::string("\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0.dat"), std::string(255, 'n'),
          std::string("with space.dat"), std::string("..dat")}) {
        folder.Write(name, AsBytes("v"));
        EXPECT_TRUE(folder.Exists(name)) << name;
    }
}

class DataFolderOtherEntryTest : public DataFolderTest,
                                 public testing::WithParamInterface<test::OtherEntry> {};

// An entry that is not a regular file does not count as existing and is not listed, yet
// HoldsOtherThanFile reports it, so a caller can tell a blocked name from a free one.
TEST_P(DataFolderOtherEntryTest, IsNoFileAndIsReadWithoutBlocking) {
    // The entry is made behind the folder's back, so the folder that a first Write would create
    // has to be there already.
    folder.EnsureCreated();
    test::MakeOtherEntry(folder.PathOf("coins.dat"), GetParam());
    EXPECT_FALSE(folder.Exists("coins.dat"));
    EXPECT_TRUE(folder.HoldsOtherThanFile("coins.dat"));
    EXPECT_THROW(folder.Read("coins.dat"), UnusableFile);  // a FIFO with no writer would block a plain open
    EXPECT_EQ(folder.List("*.dat"), std::vector<std::string>{});
}

TEST_P(DataFolderOtherEntryTest, IsMovedAsideWholeAndUntouched) {
    folder.EnsureCreated();
    const fs::path path = folder.PathOf("coins.dat");
    test::MakeOtherEntry(path, GetParam());
    // symlink_status looks at the entry itself and does not follow a link, so a link must still be
    // a link after the move.
    const fs::file_type type = fs::symlink_status(path).type();
    const std::string aside = folder.MoveAside("coins.dat", ".damaged");
    EXPECT_EQ(aside, "coins.dat.damaged");
    // Going through symlink_status also catches a link left here whose target is missing, which a
    // plain exists(path) would report as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_EQ(fs::symlink_status(folder.PathOf(aside)).type(), type);
    if (GetParam() == test::OtherEntry::LinkToFile) {
        // The link's text must be unchanged, still relative, which shows that the link was moved
        // and not resolved or copied.
        EXPECT_EQ(fs::read_symlink(folder.PathOf(aside)), "coins.dat.target");
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, DataFolderOtherEntryTest, testing::ValuesIn(test::kOtherEntries),
                         test::OtherEntryTestName);

// The first copy gets the bare suffix, later ones ".1" and ".2", so the oldest keeps the plain
// name and no earlier copy is lost.
TEST_F(DataFolderTest, MoveAsideNumbersTheCopiesAndNeverReplacesOne) {
    for (const char* content : {"first", "second", "third"}) {
        folder.Write("coins.dat", AsBytes(content));
        folder.MoveAside("coins.dat", ".damaged");
    }
    EXPECT_FALSE(folder.Exists("coins.dat"));
    EXPECT_EQ(AsText(folder.Read("coins.dat.damaged")), "first");
    EXPECT_EQ(AsText(folder.Read("coins.dat.damaged.1")), "second");
    EXPECT_EQ(AsText(folder.Read("coins.dat.damaged.2")), "third");
    EXPECT_THROW(folder.MoveAside("coins.dat", ".damaged"), StorageError);  // nothing left to move
}

// Cleanup goes by the exact form of the name and by the kind of entry. The kept names are near
// misses, and the directory has a matching name but is no file, so it stays too.
TEST_F(DataFolderTest, RemovesOnlyTheTemporariesOfInterruptedWrites) {
    const std::vector<std::string> ours = {".coins.dat.tmp-Ab12Cd", ".preferences.json.tmp-zzzzzz",
                                           ".Ð Ðµ.dat.tmp-000000"};
    const std::vector<std::string> kept = {"coins.dat",
                                           "coins.dat.tmp-Ab12Cd",
                                           ".coins.dat.tmp-Ab12C",
                                           ".coins.dat.tmp-Ab12C!",
                                           ".coins.dat.tmp-Ab12Cde",
                                           ".tmp-Ab12Cd",
                                           ".coins.dat.damaged-20240101T000000",
                                           "preferences.json"};
    for (const auto& name : ours) folder.Write(name, AsBytes("x"));
    for (const auto& name : kept) folder.Write(name, AsBytes("x"));
    fs::create_directory(folder.PathOf(".folder.tmp-Ab12Cd"));
    EXPECT_EQ(folder.RemoveTemporaryFiles(), static_cast<int>(ours.size()));
    for (const auto& name : ours) EXPECT_FALSE(folder.Exists(name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(folder.Exists(name)) << name;
    EXPECT_TRUE(fs::is_directory(folder.PathOf(".folder.tmp-Ab12Cd")));
    // A folder that does not exist is no error and counts as nothing removed.
    EXPECT_EQ(DataFolder(temp.Path() / "none").RemoveTemporaryFiles(), 0);
}

// The hook runs before anything is written, and an exception from it passes through Write to the
// caller. The old content stays, no temporary appears in the list, and a write to another name
// still goes through.
TEST_F(DataFolderTest, AWriteThatTheCheckRefusesTouchesNothing) {
    folder.Write("coins.dat", AsBytes("old"));
    folder.SetBeforeWrite([](std::string_view name) {
        if (name == "coins.dat") throw StorageError("injected");
    });
    EXPECT_THROW(folder.Write("coins.dat", AsBytes("new")), StorageError);
    folder.Write("other.dat", AsBytes("x"));
    EXPECT_EQ(AsText(folder.Read("coins.dat")), "old");
    EXPECT_EQ(folder.List("*"), (std::vector<std::string>{"coins.dat", "other.dat"}));
}

// Carries a separate label because the names themselves hold characters that a test name may not.
struct BadName {
    std::string label;
    std::string name;
};

class DataFolderBadNameTest : public DataFolderTest, public testing::WithParamInterface<BadName> {};

// The name is checked before the disk is touched, so even Read and Exists throw InvalidFileName
// instead of reporting a missing file, and the root is not created. The parent is checked as well
// because "../outside.dat" would land there.
TEST_P(DataFolderBadNameTest, IsRefusedAndNothingIsWritten) {
    const std::string& name = GetParam().name;
    EXPECT_THROW(folder.Write(name, AsBytes("v")), InvalidFileName);
    EXPECT_THROW(folder.Read(name), InvalidFileName);
    EXPECT_THROW(folder.Exists(name), InvalidFileName);
    EXPECT_THROW(folder.Delete(name), InvalidFileName);
    EXPECT_FALSE(fs::exists(folder.Root()));
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

// The name with a zero byte is built with an explicit length of 7, since a string made from the
// bare literal would stop at that byte and become the valid name "a".
INSTANTIATE_TEST_SUITE_P(Names, DataFolderBadNameTest,
                         testing::Values(BadName{"Empty", ""}, BadName{"Dot", "."}, BadName{"DotDot", ".."},
                                         BadName{"Slash", "a/b.dat"}, BadName{"UpAndOut", "../outside.dat"},
                                         BadName{"Absolute", "/tmp/x.dat"}, BadName{"Backslash", "a\\b.dat"},
                                         BadName{"Nul", std::string("a\0b.dat", 7)},
                                         BadName{"Newline", "a\nb.dat"}, BadName{"Control1F", "a\x1F.dat"},
                                         BadName{"Delete", "a\x7F.dat"},
                                         BadName{"TooLong", std::string(256, 'n')},
                                         BadName{"NotUtf8", "a\xFF.dat"}),
                         [](const auto& test) { return test.param.label; });

// The message must quote both the whole name and the offending character, so that the cause can be
// seen without a debugger.
TEST_F(DataFolderTest, TheRefusalSaysWhatIsWrongWithTheName) {
    try {
        folder.Write("a/b.dat", AsBytes("v"));
        ADD_FAILURE() << "took a name with a slash";
    } catch (const InvalidFileName& e) {
        EXPECT_NE(std::string(e.what()).find("\"a/b.dat\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'/'"), std::string::npos) << e.what();
    }
}

// The folder changes hands with its owner: the thread that owns it may use it, another may only compute
// paths (which a background writer is handed).
TEST(DataFolderOwner, FollowsItsOwnerFromThreadToThread) {
    test::TempFolder temp;
    ThreadOwner owner;
    DataFolder shared(temp.Path() / "profile", owner);
    owner.Release();
    std::thread([&] {
        owner.Take();
        shared.Write("a.dat", AsBytes("v"));
        owner.Release();
    }).join();
    owner.Take();
    EXPECT_EQ(AsText(shared.Read("a.dat")), "v");
    fs::path computed;
    std::thread([&] { computed = shared.PathOf("a.dat"); }).join();
    EXPECT_EQ(computed, temp.Path() / "profile" / "a.dat");
}

#ifdef SWIRLKIT_CHECKED
TEST(DataFolderOwnerDeathTest, AThreadThatDoesNotOwnTheFolderCannotUseIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::TempFolder temp;
    DataFolder mine(temp.Path() / "profile");
    EXPECT_DEATH(std::thread([&] { mine.Write("a.dat", AsBytes("v")); }).join(),
                 "DataFolder::Write was called on thread [0-9]+, but thread [0-9]+ owns it");
    EXPECT_DEATH(std::thread([&] { (void)mine.Exists("a.dat"); }).join(), "DataFolder::Exists was called");
}
#endif

}  // namespace
}  // namespace engine
