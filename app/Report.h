#pragma once
// The JSON report of a run: scene, frames, log, objects, and the sections that other layers add
// (preferences, saves).
#include <filesystem>
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Host;
class MemorySink;
}  // namespace engine

namespace app {

// Adds its part to the report (e.g. report["preferences"] = ...).
using ReportSection = std::function<void(engine::Host&, nlohmann::json&)>;

nlohmann::json BuildReport(engine::Host& host, const engine::MemorySink& log,
                           const std::vector<ReportSection>& sections);
// Throws std::runtime_error when the file cannot be written.
void WriteReport(const std::filesystem::path& file, const nlohmann::json& report);

}  // namespace app
