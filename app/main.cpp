// swirlkit: the game's executable. Reads the command line, finds the content, builds the host with the
// engine's and the game's component types, loads the first scene and runs frames in a window or headless.
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentPath.h"
#include "app/HostSetup.h"
#include "app/ProfilePath.h"
#include "app/QuitSignals.h"
#include "app/Report.h"
#include "engine/core/Log.h"
#include "engine/platform/ProfileLock.h"
#include "engine/scene/Host.h"
#include "engine/scene/TypeRegistry.h"

namespace {

constexpr int kBadInput = 2;
// Another copy of the game is running on the profile folder: nothing was read or changed, try again later.
constexpr int kProfileInUse = 3;

int Fail(const std::string& message, bool usage = false) {
    std::cerr << "swirlkit: " << message << "\n";
    if (usage) std::cerr << app::Usage();
    return kBadInput;
}

// The project must list at least one scene: the argument of value_or is evaluated even when
// --scene was given. The name is checked here, before a host exists, so that a mistyped one is
// answered with the list of scenes.
std::string FirstScene(const app::Options& o, const engine::ProjectSettings& project) {
    const std::string name = o.scene.value_or(project.scenes.front());
    if (project.SceneIndex(name) < 0) {
        std::string list;
        for (const auto& s : project.scenes) list += (list.empty() ? "" : ", ") + s;
        throw app::UsageError("no scene named '" + name + "' (scenes: " + list + ")");
    }
    return name;
}

engine::TypeRegistry& Registered(engine::TypeRegistry& types) {
    app::RegisterTypes(types);
    return types;
}

// The host and the registry it refers to, on the heap: a windowed run's frames may outlive RunHost (in the
// browser, RunFrames returns while they go on).
struct HostRun {
    HostRun(const app::Options& o, const engine::ProjectSettings& project,
            const std::filesystem::path& content)
        : host(Registered(types), project, content, o.host) {}
    engine::TypeRegistry types;
    engine::Host host;
};

// The host's life: set up, the first scene, the frames, the outputs. The screenshot's writing may
// outlast it.
int RunHost(const app::Options& o, const engine::ProjectSettings& project,
            const std::filesystem::path& content, const std::string& scene,
            app::ScreenshotWriting& screenshot) {
    const auto run = std::make_shared<HostRun>(o, project, content);
    engine::Host& host = run->host;
    app::RunSetup setup;
    try {
        setup = app::SetUpHost(host, o);
    } catch (const engine::ProfileInUse& e) {
        std::cerr << "swirlkit: " << e.what() << "\n";
        // A player who started the game from the desktop sees no terminal.
        if (!o.host.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Swirlkit", e.what(), nullptr);
        return kProfileInUse;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    host.AddSystem(std::make_unique<app::QuitOnSignal>(), engine::HostPhase::Input);
    try {
        app::LoadFirstScene(host, scene, setup);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    const int status = app::RunFrames(host, o, run);
    return app::FinishRun(host, o, setup, screenshot) ? status : kBadInput;
}

int Run(app::Options o) {
    const auto content = app::FindContent();
    if (!content)
        return Fail("the game's content folder was not found (set SWIRLKIT_CONTENT_DIR, or reinstall)");
    engine::ProjectSettings project;
    try {
        project = engine::ProjectSettings::Load(*content / "project.json");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    std::string scene;
    try {
        scene = FirstScene(o, project);
    } catch (const app::UsageError& e) {
        return Fail(e.what());
    }
    try {
        if (const auto problem = app::SettleProfile(o))
            return Fail(*problem + "; choose a folder the game may write into with --data-dir DIR");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    if (!o.host.headless && !app::WindowAvailable(o))
        return Fail("no display to open a window on; run with --headless --frames N (see --help)");
    app::ScreenshotWriting screenshot;
    const int status = RunHost(o, project, *content, scene, screenshot);
    return screenshot.Finish() ? status : kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    app::InstallQuitSignals();
    app::Options options;
    try {
        options = app::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::UsageError& e) {
        return Fail(e.what(), true);
    }
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << app::VersionLine();
        return 0;
    }
    return Run(options);
}
