#pragma once
// Wires the layers of the host for one run of the executable: component types, services and systems
// (scripted input, physics, rendering, audio, platform), the frame loop and the end-of-run outputs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Report.h"
#include "app/ScreenshotWriting.h"
#include "app/WindowPlacement.h"

namespace engine {
class Host;
class MemorySink;
class TypeRegistry;
}  // namespace engine

namespace app {

struct RunSetup {
    engine::MemorySink* log = nullptr;         // every line of the run; only when a report is asked for
    std::vector<ReportSection> sections;       // what the report adds to the scene's; only with one
    std::optional<WindowPlacement> placement;  // how the window was left, for a windowed run
};

void RegisterTypes(engine::TypeRegistry& types);
bool WindowAvailable(const Options& o);
// Throws std::runtime_error (e.g. a refused scripted-input file) with a message naming the problem.
// The window, when there is one, is made but not yet open: LoadFirstScene opens it.
RunSetup SetUpHost(engine::Host& host, const Options& o);
// Builds the scene while the window and its GL context open (engine::FinishRendering), then puts the
// window in full screen when it was left so. Throws engine::SceneLoadError for the scene, else
// DisplayUnavailable or RenderError for the window.
void LoadFirstScene(engine::Host& host, const std::string& scene, const RunSetup& setup);
// Headless: the asked number of frames at 1/60 s. Windowed: until the window closes or the game quits.
// `owner` holds the host and what it refers to: on the web the frames outlive this call (RunWindowed).
int RunFrames(engine::Host& host, const Options& o, std::shared_ptr<void> owner = nullptr);
// Writes the report when asked, and reads the screenshot back and starts writing it into `screenshot`;
// false when the report or the screenshot has failed so far.
bool FinishRun(engine::Host& host, const Options& o, const RunSetup& setup, ScreenshotWriting& screenshot);

}  // namespace app
