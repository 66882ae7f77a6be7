#include "app/HostSetup.h"

#include <iostream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Storage.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Host.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/state/SaveReport.h"

namespace app {

void RegisterTypes(engine::TypeRegistry& types) {
    engine::RegisterRenderTypes(types);
    game::RegisterGameTypes(types);
}

bool WindowAvailable(const Options&) { return false; }

RunSetup SetUpHost(engine::Host& host, const Options& o) {
    RunSetup setup;
    engine::Log& log = host.services().log;
    setup.log = static_cast<engine::MemorySink*>(log.AddSink(std::make_unique<engine::MemorySink>()));
    log.AddSink(std::make_unique<engine::StderrSink>());
    if (o.input) host.AddSystem(std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::ParseFile(*o.input)));
    engine::InstallStorage(host);
    host.services().Add(std::make_unique<engine::AdService>(o.host.ads));
    setup.sections.push_back([](engine::Host& h, nlohmann::json& r) {
        nlohmann::json prefs = nlohmann::json::object();
        for (const auto& e : h.services().Get<engine::Storage>().prefs.Entries())
            prefs[e.key] = {{"type", engine::ToString(engine::TypeOf(e.value))},
                            {"value", std::visit([](const auto& v) { return nlohmann::json(v); }, e.value)}};
        r["preferences"] = prefs;
    });
    setup.sections.push_back([](engine::Host& h, nlohmann::json& r) { r["saves"] = ReportSaves(h.services()); });
    return setup;
}

int RunFrames(engine::Host& host, const Options& o) {
    const float frameTime = host.services().settings.fixedFrameTime;
    for (long i = 0; i < o.frames; ++i)
        if (!host.Frame(frameTime)) break;
    return 0;
}

bool FinishRun(engine::Host& host, const Options& o, const RunSetup& setup) {
    bool ok = true;
    if (o.report) {
        try {
            WriteReport(*o.report, BuildReport(host, *setup.log, setup.sections));
        } catch (const std::exception& e) {
            std::cerr << "swirlkit: " << e.what() << "\n";
            ok = false;
        }
    }
    if (o.screenshot) {
        std::cerr << "swirlkit: screenshots need the renderer, which this build does not have yet\n";
        ok = false;
    }
    return ok;
}

}  // namespace app
