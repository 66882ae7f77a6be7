#include "game/state/DamagedSuffix.h"

#include <algorithm>

namespace game {

std::string DamagedSuffix(engine::DateTime now) {
    std::string s = now.ToIso();
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '-' || c == ':'; }), s.end());
    return ".damaged-" + s;
}

}  // namespace game
