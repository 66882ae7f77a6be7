#include "app/HostSetup.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/WindowPlacement.h"
#include "engine/audio/InstallAudio.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AdSystem.h"
#include "engine/platform/InstallDevice.h"
#include "engine/platform/NetworkState.h"
#include "engine/platform/NetworkWatch.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WebBrowser.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Host.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/orders/BenchKeeper.h"
#include "game/state/SaveReport.h"

namespace app {

void RegisterTypes(engine::TypeRegistry& types) {
    engine::RegisterSceneTypes(types);
    engine::RegisterRenderTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterUiTypes(types);
    engine::RegisterAudioTypes(types);
    game::RegisterGameTypes(types);
}

bool WindowAvailable(const Options&) {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    const auto Set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") ||
           (Set("SDL_VIDEODRIVER") && std::string(std::getenv("SDL_VIDEODRIVER")) != "dummy");
#endif
}

// A headless run draws only when a screenshot is asked for; otherwise it gets the Null mode. In a
// window, asking for a screenshot does not change the mode.
static engine::RenderMode ModeFor(const Options& o) {
    if (!o.host.headless) return engine::RenderMode::Window;
    return o.screenshot ? engine::RenderMode::Offscreen : engine::RenderMode::Null;
}

// What the run handed to the device: notification channels, reminders, web addresses opened.
static nlohmann::json ReportDevice(engine::Services& s) {
    nlohmann::json d = {{"channels", nlohmann::json::array()},
                        {"reminders", nlohmann::json::array()},
                        {"opened", s.Get<engine::WebBrowser>().Opened()}};
    const auto& notifications = s.Get<engine::Notifications>();
    for (const auto& c : notifications.Channels())
        d["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    // Shared by the scheduled, pending and delivered lists, so their entries have the same fields;
    // delivered ones get two more below.
    const auto reminder = [](const engine::LocalNotification& n) {
        return nlohmann::json{{"title", n.title},
                              {"text", n.text},
                              {"smallIcon", n.smallIcon},
                              {"largeIcon", n.largeIcon},
                              {"fireTime", n.fireTime.ToIso()},
                              {"channel", n.channel}};
    };
    // Scheduled this run; kept in the profile and not yet due; delivered this run.
    for (const auto& n : notifications.Scheduled()) d["reminders"].push_back(reminder(n));
    d["pendingReminders"] = nlohmann::json::array();
    for (const auto& n : notifications.Pending()) d["pendingReminders"].push_back(reminder(n));
    d["deliveredReminders"] = nlohmann::json::array();
    for (const auto& r : notifications.Delivered()) {
        nlohmann::json j = reminder(r.notification);
        j["deliveredAt"] = r.at.ToIso();
        j["how"] = r.how;
        d["deliveredReminders"].push_back(j);
    }
    d["videos"] = nlohmann::json::array();
    for (const auto& v : s.Get<engine::AdService>().Shown())
        d["videos"].push_back({{"placement", v.placement},
                               {"result", engine::ToString(v.result)},
                               {"frameStarted", v.frameStarted},
                               {"frameEnded", v.frameEnded}});
    return d;
}

// Only queues the sections. BuildReport calls them after the frames have run, so they see the
// state at the end of the run; they capture nothing and work on the host passed to them.
static void AddReportSections(RunSetup& setup) {
    setup.sections.push_back([](engine::Host& h, nlohmann::json& r) {
        nlohmann::json prefs = nlohmann::json::object();
        // The value is a variant; visit turns whichever alternative it holds into JSON, and the
        // name of its type is stored beside it.
        for (const auto& e : h.services().Get<engine::Storage>().prefs.Entries())
            prefs[e.key] = {{"type", engine::ToString(engine::TypeOf(e.value))},
                            {"value", std::visit([](const auto& v) { return nlohmann::json(v); }, e.value)}};
        r["preferences"] = prefs;
    });
    setup.sections.push_back(
        [](engine::Host& h, nlohmann::json& r) { r["saves"] = ReportSaves(h.services()); });
    setup.sections.push_back(
        [](engine::Host& h, nlohmann::json& r) { r["device"] = ReportDevice(h.services()); });
}

RunSetup SetUpHost(engine::Host& host, const Options& o) {
    RunSetup setup;
    engine::Log& log = host.services().log;
    // Every line is kept only for the report: a long run without one keeps none.
    if (o.report)
        setup.log = static_cast<engine::MemorySink*>(log.AddSink(std::make_unique<engine::MemorySink>()));
    log.AddSink(std::make_unique<engine::StderrSink>());
    if (o.input)
        host.AddSystem(std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::ParseFile(*o.input)),
                       engine::HostPhase::Input);
    engine::InstallStorage(host);
    InstallBenchKeeping(host);
    engine::InstallAds(host, o.host.ads);
    engine::InstallDevice(host);
    // Headless runs are reproducible, so only a window asks the machine, and asks again at each new scene.
    host.services().settings.networkReachable =
        o.host.headless ? o.network.value_or(true) : engine::NetworkReachable(o.network, log);
    if (!o.host.headless && !o.network) host.AddSystem(std::make_unique<engine::NetworkWatch>());
    engine::InstallPhysics(host);
    setup.placement = RestoreWindowSize(host, o);
    engine::BeginRendering(host, ModeFor(o));
    engine::InstallUi(host);
    engine::InstallAudio(host, o.host.headless);
    if (o.report) AddReportSections(setup);
    return setup;
}

void LoadFirstScene(engine::Host& host, const std::string& scene, const RunSetup& setup) {
    // The scene load is handed over as a callback, so FinishRendering decides when it runs. Full
    // screen is restored afterwards because RestoreFullscreen acts only on an open window.
    engine::FinishRendering(host, [&] { host.services().scenes.LoadNow(scene); });
    RestoreFullscreen(host, setup.placement);
}

int RunFrames(engine::Host& host, const Options& o, std::shared_ptr<void> owner) {
    if (!o.host.headless) {
        const int status = engine::RunWindowed(host, std::move(owner));
        RememberWindow(host, o);
        return status;
    }
    const float frameTime = host.services().settings.fixedFrameTime;
    for (long i = 0; i < o.frames; ++i)
        if (!host.Frame(frameTime)) break;
    return 0;
}

// The two outputs are independent: a failed screenshot does not stop the report from being
// written. A true result does not yet cover the PNG file, whose writing may still be going on;
// ScreenshotWriting::Finish tells about that.
bool FinishRun(engine::Host& host, const Options& o, const RunSetup& setup, ScreenshotWriting& screenshot) {
    bool ok = true;
    if (o.screenshot) {
        auto shot = engine::TakeScreenshot(host.services());
        if (shot)
            screenshot.Start(std::move(*shot), *o.screenshot);
        else
            ok = false;
    }
    if (o.report) {
        // Caught here because RunHost calls this outside its try blocks; a report that cannot be
        // written becomes a message and a false result.
        try {
            WriteReport(*o.report, BuildReport(host, *setup.log, setup.sections));
        } catch (const std::exception& e) {
            std::cerr << "swirlkit: " << e.what() << "\n";
            ok = false;
        }
    }
    return ok;
}

}  // namespace app
