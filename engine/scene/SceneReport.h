#pragma once
// The run report's view of a scene: every object (path, name, tag, layer, active, world position and
// rotation) with each component's type, enabled flag and public fields, as the type registry lists them.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Scene;
class LogSink;
class MemorySink;

nlohmann::json ReportObjects(const Scene& scene);
nlohmann::json ReportLog(const MemorySink& log);

}  // namespace engine
