#pragma once
// Where the generators write: a folder (the build's content tree), paths relative to it. Every file
// written is remembered, so that the run can end with a manifest of what it made.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/kit/Image.h"

namespace swirlkit::kit {

class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& Root() const { return root_; }

    // Each throws std::runtime_error naming the file when it cannot be written.
    void Bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    void Text(const std::string& path, const std::string& text);
    // Compact, on one line with a final newline: indenting would make the generated JSON 2.6 times as
    // large.
    void Json(const std::string& path, const nlohmann::json& j);
    // The PNG and its sidecar "<path>.json" with the sampling rule and any `extra` keys (for sprites).
    void Png(const std::string& path, const Image& image, Filter filter, Wrap wrap,
             const nlohmann::json& extra = nlohmann::json::object());
    // The same for an image already encoded (EncodePng), so that big ones can be encoded several at once.
    void Png(const std::string& path, const std::vector<std::uint8_t>& png, Filter filter, Wrap wrap,
             const nlohmann::json& extra = nlohmann::json::object());

    const std::vector<std::string>& Written() const { return written_; }

private:
    std::filesystem::path root_;
    std::vector<std::string> written_;
};

}  // namespace swirlkit::kit
