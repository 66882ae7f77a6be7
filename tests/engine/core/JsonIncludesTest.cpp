// Headers of the engine, the game and the executable declare JSON values through
// <nlohmann/json_fwd.hpp>; only the sources that read or build JSON include the whole library. A header
// that includes it costs every source that reaches it about 130,000 lines to compile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(JsonIncludes, NoHeaderIncludesTheWholeLibrary) {
    const std::filesystem::path root = SWIRLKIT_SOURCE_DIR;
    const std::regex whole(R"(^\s*#\s*include\s*[<"]nlohmann/json\.hpp[>"])");
    int headers = 0;
    std::string offenders;
    for (const char* folder : {"engine", "game", "app"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            ++headers;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line))
                if (std::regex_search(line, whole))
                    offenders += " " + std::filesystem::relative(entry.path(), root).string();
        }
    }
    ASSERT_GT(headers, 100) << "no headers found under " << root;
    EXPECT_EQ(offenders, "") << "include <nlohmann/json_fwd.hpp> in these headers and the whole library "
                                "in the sources that read or build JSON";
}

}  // namespace
