// The content kit writes the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/content/ContentPaths.h"

using namespace content_test;
namespace fs = std::filesystem;

namespace {

// Runs the content generator twice into separate temporary folders and compares the results byte
// for byte. Generate empties its folder first, so no leftover can pass for fresh output, and the
// process id in the name keeps parallel test runs apart. The manifest of the first run then
// decides which files are compared.
fs::path Generate(const std::string& name) {
    const fs::path out = fs::temp_directory_path() / ("swirlkit_kit_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string cmd = std::string("'") + SWIRLKIT_CONTENTGEN + "' --data '" + (kSource / "assets").string() + "' --out '" + out.string() + "'";
    if (std::string(SWIRLKIT_ESPEAK).size() > 0) cmd += std::string(" --espeak '") + SWIRLKIT_ESPEAK + "'";
    EXPECT_EQ(std::system((cmd + " > /dev/null").c_str()), 0) << cmd;
    return out;
}

}  // namespace

TEST(Determinism, TwoRunsWriteIdenticalBytes) {
    const fs::path a = Generate("a"), b = Generate("b");
    const auto files = ReadJson(a / "assets/manifest.json").at("files");
    ASSERT_GT(files.size(), 200u);
    // The lists must match first: the loop below walks only the first run's list and would miss a
    // file that just the second run names.
    EXPECT_EQ(files, ReadJson(b / "assets/manifest.json").at("files"));
    for (const auto& f : files) {
        const std::string path = f.get<std::string>();
        EXPECT_EQ(ReadBytes(a / path), ReadBytes(b / path)) << path << " differs between runs";
    }
    fs::remove_all(a);
    fs::remove_all(b);
}
