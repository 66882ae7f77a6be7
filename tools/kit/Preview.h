#pragma once
// A review picture of every toy in a row, each wearing its finished texture (not part of the content).
#include <filesystem>
#include <vector>

#include "tools/kit/ToyKit.h"

namespace swirlkit::kit {

void WriteLineup(const std::vector<BuiltToy>& toys, const std::filesystem::path& file);

}  // namespace swirlkit::kit
