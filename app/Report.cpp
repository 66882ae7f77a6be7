#include "app/Report.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Host.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneReport.h"

namespace app {

nlohmann::json BuildReport(engine::Host& host, const engine::MemorySink& log,
                           const std::vector<ReportSection>& sections) {
    engine::Services& s = host.services();
    nlohmann::json r;
    r["scene"] = s.scenes.ActiveName();
    r["frames"] = host.FramesRun();
    r["seed"] = s.random.SeedValue();
    r["log"] = engine::ReportLog(log);
    r["objects"] = s.scenes.Active() ? engine::ReportObjects(*s.scenes.Active()) : nlohmann::json::array();
    for (const auto& add : sections) add(host, r);
    return r;
}

void WriteReport(const std::filesystem::path& file, const nlohmann::json& report) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The replace handler puts a substitute character where a text is not valid UTF-8; the default
    // handler would throw and the report would be lost.
    out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // A file that did not open leaves the stream failed, so this check catches that too.
    if (!out) throw std::runtime_error("the report cannot be written to " + file.string());
}

}  // namespace app
