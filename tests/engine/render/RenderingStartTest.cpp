// The rendered start in two halves: the scene builds on a helper thread while the window opens.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/render/Graphics.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/render/gl/GlText.h"
#include "engine/render/gl/SdlWindow.h"
#include "engine/scene/LoadContext.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

// The scene has nothing to draw but the camera's background, so any pixel of the frame can stand
// for the whole.
constexpr const char* kBlueScene = R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]},
     "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 1, 1]}}]}]})";

TestHostOptions Small() {
    TestHostOptions options;
    options.settings.width = 32;
    options.settings.height = 48;
    return options;
}

TEST(RenderingStart, TheSceneBuildsOnAHelperThreadWhileTheWindowOpensAndThenDraws) {
    // SDL picks its video driver when video starts, so the variable has to be set before the
    // window is opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TestHost host({}, Small());
    // This half registers the window as a service without opening it. Opening it and creating
    // Graphics are left to FinishRendering.
    BeginRendering(host.host(), RenderMode::Offscreen);
    auto& window = host.services().Get<gl::SdlWindow>();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(host.services().Find<Graphics>(), nullptr) << "nothing that needs GL before the window";
    std::thread::id builder;
    // FinishRendering returns after the build is over, so the plain variable written on the helper
    // thread can be read below without a lock.
    FinishRendering(host.host(), [&] {
        builder = std::this_thread::get_id();
        host.LoadSceneJson(kBlueScene);
    });
    EXPECT_NE(builder, std::this_thread::get_id());
    EXPECT_TRUE(window.IsOpen());
    host.Step(1);
    auto& graphics = dynamic_cast<gl::GlGraphics&>(host.services().Get<Graphics>());
    const std::vector<Color32> frame = graphics.ReadPixels(*graphics.LastFrame());
    ASSERT_FALSE(frame.empty());
    // The middle index is 32 * 48 / 2 = 768, the first pixel of row 24.
    EXPECT_EQ(frame[frame.size() / 2], (Color32{0, 0, 255, 255}));
}

TEST(RenderingStart, ABuildThatFailsIsRethrownOnceTheWindowIsOpen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TestHost host({}, Small());
    BeginRendering(host.host(), RenderMode::Offscreen);
    try {
        // A number where the name should be text makes the loader throw on the helper thread. The
        // exception has to be carried over to this thread, or it would end the process.
        FinishRendering(host.host(), [&] { host.LoadSceneJson(R"({"objects": [{"name": 3}]})"); });
        ADD_FAILURE() << "a broken scene built";
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("scenes/Test.json"), std::string::npos) << e.what();
    }
    // The failed build does not stop the window from opening: the error is passed on after both
    // halves have finished.
    EXPECT_TRUE(host.services().Get<gl::SdlWindow>().IsOpen());
}

TEST(RenderingStart, AWindowThatCannotOpenWaitsForTheBuildBeforeItSaysWhy) {
    // The test needs the opening to fail, which cannot be counted on where a display is present.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    // Other tests in this process set the offscreen driver, and with it still set a window could
    // open without a display.
    unsetenv("SDL_VIDEODRIVER");
    TestHost host({}, Small());
    BeginRendering(host.host(), RenderMode::Window);
    // Atomic because the helper thread writes it while this thread may be running. The build
    // captures it by reference, so a helper that outlived this test would write to a dead stack
    // frame.
    std::atomic<bool> built = false;
    try {
        FinishRendering(host.host(), [&] {
            // The delay makes it likely that the window fails first. With an instant build the
            // check below could pass even if nobody waited for the helper.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            built = true;
        });
        ADD_FAILURE() << "a window opened without a display";
    } catch (const DisplayUnavailable&) {
        EXPECT_TRUE(built) << "the helper thread outlived the failure";
    }
    EXPECT_FALSE(host.services().Get<gl::SdlWindow>().IsOpen());
}

// What the helper does once the scene is built, while the window is still opening.
TEST(RenderingStart, TheLabelsOfTheSceneAreRasterisedAheadOfTheFirstFrame) {
    TestHost host({}, Small());
    std::filesystem::create_directories(host.ContentRoot() / "fonts");
    std::filesystem::copy_file(SWIRLKIT_FONT_FILE, host.ContentRoot() / kDefaultFontPath);
    BeginRendering(host.host(), RenderMode::Null);  // the asset loaders
    // Four labels, of which one can show: the others sit on an inactive object, are disabled
    // themselves or have no text. Preparing them would be wasted work.
    host.LoadSceneJson(R"({"objects": [
        {"name": "Shown", "components": [{"type": "TextMesh", "fields": {"text": "Take an order"}}]},
        {"name": "Hidden", "active": false, "components": [{"type": "TextMesh", "fields": {"text": "Later"}}]},
        {"name": "Off", "components": [{"type": "TextMesh", "enabled": false, "fields": {"text": "Off"}}]},
        {"name": "Empty", "components": [{"type": "TextMesh", "fields": {"text": ""}}]}]})");
    // A cache of the test's own, so its size counts just what Prepare and Label put there. No
    // window is opened for it.
    gl::TextCache labels;
    const Font* font = labels.DefaultFont(host.services());
    ASSERT_NE(font, nullptr);
    labels.Prepare(*host.services().scenes.Active(), font);
    EXPECT_EQ(labels.Size(), 1u) << "only the label that the first frame draws";
    // Asks for the label as drawing would. The size staying at 1 afterwards means that the
    // prepared entry was found and no second one was made.
    const gl::TextCache::Entry* shown = labels.Label(host.Get<TextMesh>("Shown"), font);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->texture, nullptr);
    EXPECT_EQ(labels.Size(), 1u) << "the first frame finds it made";
}

TEST(RenderingStart, WithoutAWindowTheBuildRunsOnThisThread) {
    TestHost host({}, Small());
    BeginRendering(host.host(), RenderMode::Null);
    std::thread::id builder;
    // With no window to open there is nothing to run alongside, so the build is called directly on
    // the caller's thread.
    FinishRendering(host.host(), [&] { builder = std::this_thread::get_id(); });
    EXPECT_EQ(builder, std::this_thread::get_id());
    // Null mode still provides a Graphics service, so code that asks for one works without a
    // window.
    EXPECT_NE(host.services().Find<Graphics>(), nullptr);
}

}  // namespace
}  // namespace engine::test
