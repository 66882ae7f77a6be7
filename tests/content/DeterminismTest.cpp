// The content kit writes the same bytes on every run, and leaves none of an earlier run's files behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/content/ContentPaths.h"

using namespace content_test;
namespace fs = std::filesystem;

namespace {

fs::path Folder(const std::string& name) {
    return fs::temp_directory_path() / ("swirlkit_kit_" + name + "_" + std::to_string(::getpid()));
}

// Runs the generator into `out` as the build does (`out` may hold an earlier run's files).
void Generate(const fs::path& out) {
    std::string cmd = std::string("'") + SWIRLKIT_CONTENTGEN + "' --data '" + (kSource / "assets").string() +
                      "' --out '" + out.string() + "'";
    if (std::string(SWIRLKIT_ESPEAK).size() > 0) cmd += std::string(" --espeak '") + SWIRLKIT_ESPEAK + "'";
    EXPECT_EQ(std::system((cmd + " > /dev/null").c_str()), 0) << cmd;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

// The second run goes into a folder where an earlier run, by its manifest, left files this one no longer
// writes: they go, and so does nothing else (a file no run wrote, a path the manifest points outside).
TEST(Determinism, TwoRunsWriteIdenticalBytes) {
    const fs::path a = Folder("a"), b = Folder("b"), outside = Folder("outside");
    for (const auto& f : {a, b, outside}) fs::remove_all(f);
    Write(b / "assets/music/track_0.wav", "an old track");
    Write(b / "assets/notes.txt", "not the kit's");
    Write(outside / "keep.txt", "outside the content");
    Write(b / "assets/manifest.json",
          R"({"files": ["assets/music/track_0.wav", "../)" + outside.filename().string() + R"(/keep.txt"]})");
    Generate(a), Generate(b);
    EXPECT_FALSE(fs::exists(b / "assets/music/track_0.wav")) << "a file of the earlier run is left behind";
    EXPECT_TRUE(fs::exists(b / "assets/notes.txt"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    const auto files = ReadJson(a / "assets/manifest.json").at("files");
    ASSERT_GT(files.size(), 200u);
    EXPECT_EQ(files, ReadJson(b / "assets/manifest.json").at("files"));
    for (const auto& f : files) {
        const std::string path = f.get<std::string>();
        EXPECT_EQ(ReadBytes(a / path), ReadBytes(b / path)) << path << " differs between runs";
    }
    for (const auto& f : {a, b, outside}) fs::remove_all(f);
}
