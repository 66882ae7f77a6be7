/*
 * Reads files through ReadFileLimited and compares either the returned bytes or the refusal text.
 * Refusals go through MessageOf, which turns a FileReadError into a string, so that one table can
 * hold causes as different as a FIFO, a folder and an endless device. Files are made in a
 * TempFolder local to the test; the pipe and device cases need a system with /dev and /proc.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/FileRead.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

std::string MessageOf(const std::filesystem::path& path, std::size_t maxBytes, FileKind kind) {
    try {
        ReadFileLimited(path, "the file", maxBytes, kind);
    } catch (const FileReadError& e) {
        return e.what();
    }
    // Reached only when nothing was thrown, so an unexpected success shows up as a wrong message.
    return "(read)";
}

}  // namespace

TEST(FileRead, ReadsAWholeFileUpToTheLimit) {
    test::TempFolder dir;
    std::ofstream(dir.Path() / "a.txt", std::ios::binary) << std::string(70000, 'x');
    EXPECT_EQ(ReadFileLimited(dir.Path() / "a.txt", "a", 70000), std::string(70000, 'x'));
    // The limit is inclusive: 70000 bytes pass a limit of 70000, and one byte less refuses them.
    EXPECT_EQ(MessageOf(dir.Path() / "a.txt", 69999, FileKind::Regular),
              "the file: larger than 69999 bytes, the most the game reads from such a file");
}

TEST(FileRead, RefusesWhatIsNotAFileWithoutWaiting) {
    test::TempFolder dir;
    // Nobody opens the writing end, so an ordinary blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path() / "folder");
    const struct {
        std::filesystem::path path;
        FileKind kind;
        const char* message;
    } cases[] = {
        {dir.Path() / "fifo", FileKind::Regular,
         "the file: is not a regular file (a FIFO, a device or a socket"},
        {"/dev/null", FileKind::Regular, "the file: is not a regular file"},
        {dir.Path() / "folder", FileKind::Regular, "the file: is a folder, not a file"},
        {dir.Path() / "folder", FileKind::Stream, "the file: is a folder, not a file"},
        {dir.Path() / "missing", FileKind::Regular, "the file: cannot be opened (No such file or directory)"},
        {"/dev/zero", FileKind::Stream, "the file: larger than 1 MiB"},
    };
    // rfind from position 0 matches a prefix only, so a row may leave out the end of its message.
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf(c.path, 1 << 20, c.kind).rfind(c.message, 0), 0u)
            << c.path << ": " << MessageOf(c.path, 1 << 20, c.kind);
}

TEST(FileRead, AStreamIsReadToItsEnd) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // These 14 bytes fit in the pipe's buffer, so the write returns before anyone reads.
    ASSERT_EQ(::write(ends[1], "{\"events\": []}", 14), 14);
    ::close(ends[1]);
    const std::string path = "/proc/self/fd/" + std::to_string(ends[0]);
    EXPECT_EQ(ReadFileLimited(path, "pipe", 100, FileKind::Stream), "{\"events\": []}");
    ::close(ends[0]);
}

TEST(FileRead, SizesShowInMebibytesWhenWhole) {
    EXPECT_EQ(SizeText(32u << 20), "32 MiB");
    EXPECT_EQ(SizeText(1000), "1000 bytes");
}
