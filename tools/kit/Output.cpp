#include "tools/kit/Output.h"

#include <fstream>
#include <stdexcept>

namespace swirlkit::kit {

void Output::Bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string() + ": check the folder is writable");
    written_.push_back(path);
}

void Output::Text(const std::string& path, const std::string& text) {
    Bytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void Output::Json(const std::string& path, const nlohmann::json& j) {
    Text(path, j.dump() + "\n");
}

void Output::Png(const std::string& path, const Image& image, Filter filter, Wrap wrap,
                 const nlohmann::json& extra) {
    Png(path, EncodePng(image), filter, wrap, extra);
}

void Output::Png(const std::string& path, const std::vector<std::uint8_t>& png, Filter filter, Wrap wrap,
                 const nlohmann::json& extra) {
    Bytes(path, png);
    nlohmann::json side = {{"filter", filter == Filter::Nearest ? "nearest" : "linear"},
                           {"wrap", wrap == Wrap::Repeat ? "repeat" : "clamp"}};
    side.update(extra);
    Json(path + ".json", side);
}

}  // namespace swirlkit::kit
