// What the game ships: the build's content tree as it is installed (CMake's own files there left out)
// stays within 10 MB, so that a download or a phone's storage is not weighed down by it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/content/ContentPaths.h"

using namespace content_test;
namespace fs = std::filesystem;

TEST(ContentSize, TheShippedContentStaysWithinTenMegabytes) {
    constexpr std::uintmax_t kBudget = 10'000'000;
    std::uintmax_t total = 0;
    std::map<std::string, std::uintmax_t> byFolder;
    for (auto it = fs::recursive_directory_iterator(kBuilt); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && it->path().filename() == "CMakeFiles") {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() == ".cmake") continue;
        const auto size = it->file_size();
        total += size;
        byFolder[fs::relative(it->path().parent_path(), kBuilt).string()] += size;
    }
    std::ostringstream biggest;
    for (const auto& [folder, size] : byFolder)
        if (size > kBudget / 50) biggest << "\n  " << folder << ": " << size << " bytes";
    EXPECT_LE(total, kBudget) << "the content weighs " << total
                              << " bytes; its heaviest folders:" << biggest.str();
    // A tree without its generated half would pass for the wrong reason.
    EXPECT_GT(total, kBudget / 4);
}
