#include "app/ContentPath.h"

#include <cstdlib>
#include <system_error>

namespace app {

// The link in /proc names the running executable wherever it was started from; the current
// directory stands in only when the link cannot be read.
static std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The error_code overload does not throw, so a folder that cannot be examined counts as having no
// project.
static bool HasProject(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "project.json", ec);
}

std::optional<std::filesystem::path> FindContent() {
#ifdef __EMSCRIPTEN__
    // The page packs the content at a fixed place of its file system (cmake/WebBuild.cmake).
    if (HasProject("/content")) return std::filesystem::path("/content");
#endif
    if (const char* env = std::getenv("SWIRLKIT_CONTENT_DIR"); env && *env)
        return HasProject(env) ? std::optional<std::filesystem::path>(env) : std::nullopt;
    const auto exe = ExecutableDir();
    for (const auto& candidate :
         {exe.parent_path() / "content", exe.parent_path() / "share" / "swirlkit" / "content"})
        if (HasProject(candidate)) return candidate;
    return std::nullopt;
}

}  // namespace app
