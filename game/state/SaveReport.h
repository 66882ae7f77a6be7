#pragma once
// The run report's "saves" section: every save file in the profile folder, by key, in two maps.
// A file whose name decodes through the scramble into printable ASCII is listed under "scrambled" (by its
// key); every other file under "plain". Each entry is {"type", "value"}, or {"error"} when it does not
// decode.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Services;
}

nlohmann::json ReportSaves(engine::Services& services);
