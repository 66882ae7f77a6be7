#pragma once
// A new, empty folder under the system's temporary folder, removed with everything in it when the
// object goes.
#include <filesystem>
#include <random>
#include <string>

namespace engine::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "folder") {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("swirlkit-" + tag + "-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::test
