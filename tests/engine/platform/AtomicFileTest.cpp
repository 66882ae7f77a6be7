#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Bytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    // The order of a directory listing is unspecified, so this suits comparisons with a single
    // expected name.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename());
        return names;
    }
    // Copies the text into a string before the local bytes go away.
    std::string Text(const fs::path& path) const {
        const auto bytes = ReadWholeFile(path);
        return std::string(AsText(bytes));
    }

    test::TempFolder folder;
    // Built from folder, so it must be declared after it. Nothing exists at this path until a test
    // creates it.
    fs::path target = folder.Path() / "coins.dat";
};

// The second value is shorter on purpose: overwriting in place without truncating would leave the
// tail of the first.
TEST_F(AtomicFileTest, CreatesAndReplacesTheWholeFile) {
    WriteFileAtomically(target, AsBytes("a long first value"));
    WriteFileAtomically(target, AsBytes("short"));
    EXPECT_EQ(Text(target), "short");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"coins.dat"});
}

TEST_F(AtomicFileTest, WritesAnEmptyFile) {
    WriteFileAtomically(target, {});
    EXPECT_TRUE(ReadWholeFile(target).empty());
}

// Renaming over a symbolic link replaces the link itself, so the file it pointed to keeps its
// content.
TEST_F(AtomicFileTest, ReplacesALinkInsteadOfWritingThroughIt) {
    const fs::path elsewhere = folder.Path() / "elsewhere";
    WriteFileAtomically(elsewhere, AsBytes("keep"));
    fs::create_symlink(elsewhere, target);
    WriteFileAtomically(target, AsBytes("new"));
    EXPECT_EQ(Text(elsewhere), "keep");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Text(target), "new");
}

// A file size limit makes write() fail with EFBIG part-way, as a full disk does with ENOSPC.
class FileSizeLimit {
public:
    // Lowers only the soft limit, which an unprivileged process may raise again up to the hard
    // one. SIGXFSZ is ignored because its default action ends the process before write() could
    // return an error.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the signal handler a second time, perhaps while another
    // limit is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t previousHandler_{};
};

// The 4096 bytes exceed the 1024 allowed, so the write breaks off after part of the data is in the
// temporary. The error must name the target and mention disk space.
TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    WriteFileAtomically(target, AsBytes("old value"));
    const std::string big(4096, 'x');
    try {
        // Lives inside the try block, so the limits are restored before the handler runs and the
        // test reports anything.
        const FileSizeLimit limit(1024);
        WriteFileAtomically(target, AsBytes(big));
        ADD_FAILURE() << "the write past the size limit succeeded";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("disk space"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Text(target), "old value");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"coins.dat"});
}

// A file cannot be renamed over a directory, so this fails at the last step, when the temporary is
// already written and has to be removed.
TEST_F(AtomicFileTest, AFailedRenameLeavesTheTargetAndNoTemporary) {
    fs::create_directory(target);
    EXPECT_THROW(WriteFileAtomically(target, AsBytes("value")), StorageError);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"coins.dat"});
}

TEST_F(AtomicFileTest, AMissingFolderIsAStorageError) {
    EXPECT_THROW(WriteFileAtomically(folder.Path() / "missing" / "coins.dat", AsBytes("v")), StorageError);
}

TEST_F(AtomicFileTest, AFolderWithoutWritePermissionIsAStorageError) {
    test::RunUnprivileged([this] {
        const test::TempFolder own;
        const fs::path file = own.Path() / "coins.dat";
        WriteFileAtomically(file, AsBytes("old value"));
        fs::permissions(own.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(WriteFileAtomically(file, AsBytes("new")), StorageError);
        fs::permissions(own.Path(), fs::perms::owner_all);
        EXPECT_EQ(Text(file), "old value");
    });
}

// A directory at the path must give a StorageError naming it, not the error for a missing file.
// The handler for FileNotFoundError stands first so that such an error cannot pass as the right
// one.
TEST_F(AtomicFileTest, ReadTellsAMissingFileFromAnUnreadableOne) {
    EXPECT_THROW(ReadWholeFile(target), FileNotFoundError);
    fs::create_directory(target);
    try {
        ReadWholeFile(target);
        ADD_FAILURE() << "read a folder as a file";
    } catch (const FileNotFoundError&) {
        ADD_FAILURE() << "a folder reported as a missing file";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
}

// The limit is inclusive: 100 bytes pass a limit of 100 and are refused at 99.
TEST_F(AtomicFileTest, ReadRefusesAFileOverTheLimit) {
    WriteFileAtomically(target, AsBytes(std::string(100, 'x')));
    EXPECT_EQ(ReadWholeFile(target, 100).size(), 100u);
    EXPECT_THROW(ReadWholeFile(target, 99), UnusableFile);
}

TEST_F(AtomicFileTest, ReadNamesWhatIsThereInsteadOfAFile) {
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    try {
        ReadWholeFile(target);
        ADD_FAILURE() << "read a FIFO as a file";
    } catch (const UnusableFile& e) {
        EXPECT_NE(std::string(e.what()).find("a FIFO"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
}

// The accepted form is a dot, a name that is not empty, ".tmp-" and exactly six ASCII letters or
// digits. The refused names each break one part, such as five or seven characters at the end, a
// dash among them, or no leading dot.
TEST(TemporaryFileNameTest, TellsOurTemporariesByTheirExactForm) {
    for (const char* name : {".coins.dat.tmp-Ab12Cd", ".a.tmp-000000", ".x.tmp-zZ09aA"})
        EXPECT_TRUE(IsTemporaryFileName(name)) << name;
    for (const char* name :
         {"", ".tmp-Ab12Cd", "coins.dat.tmp-Ab12Cd", ".coins.dat.tmp-Ab12C", ".coins.dat.tmp-Ab12Cde",
          ".coins.dat.tmp-Ab-2Cd", ".coins.dat.tmp_Ab12Cd", ".coins.dat"})
        EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

}  // namespace
}  // namespace engine
