#pragma once
// Where the game's content is: $SWIRLKIT_CONTENT_DIR if set, else <exe>/../content (the build tree),
// else <exe>/../share/swirlkit/content (an installed tree). Independent of the working directory.
#include <filesystem>
#include <optional>

namespace app {

std::optional<std::filesystem::path> FindContent();

}  // namespace app
