#pragma once
// The suffix a damaged file of the profile gets when it is moved aside: ".damaged-" and the local time as
// YYYYMMDDTHHMMSS ("coins.dat.damaged-20240611T101500"), with no characters that file systems refuse.
// DataFolder::MoveAside adds ".1", ".2", ... when the name is taken.
#include <string>

#include "engine/core/DateTime.h"

namespace game {

std::string DamagedSuffix(engine::DateTime now);

}  // namespace game
