#pragma once
// Where the content tests find the hand-written content and the build's generated kit.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

namespace content_test {

inline const std::filesystem::path kSource = SWIRLKIT_CONTENT_SOURCE_DIR;
inline const std::filesystem::path kBuilt = SWIRLKIT_CONTENT_BUILD_DIR;

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) { return nlohmann::json::parse(std::ifstream(file)); }

}  // namespace content_test
