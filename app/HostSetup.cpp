#include "app/HostSetup.h"

#include <iostream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Host.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameTypes.h"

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
