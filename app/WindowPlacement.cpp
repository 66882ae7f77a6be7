#include "app/WindowPlacement.h"

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/core/FileRead.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Storage.h"
#include "engine/render/ScreenMode.h"
#include "engine/render/gl/SdlWindow.h"
#include "engine/scene/Host.h"

namespace app {

namespace {

constexpr int kLargestSide = 4096;
constexpr const char* kDefaultSize = "; the window opens at its default size";

// Whole numbers only: 700.0, "700", 1e3 and numbers past any integer type are refused, not rounded.
bool Side(const nlohmann::json& j, const char* key, int& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_unsigned()) return false;
    const auto v = it->get<std::uint64_t>();
    if (v < 1 || v > kLargestSide) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text, const std::string& file,
                                                    engine::Log& log) {
    const auto refuse = [&](const std::string& why) -> std::optional<WindowPlacement> {
        log.Warning(file + ": " + why + kDefaultSize);
        return std::nullopt;
    };
    nlohmann::json j;
    try {
        j = engine::ParseJsonText(text, file);
    } catch (const engine::JsonTextError& e) {
        log.Warning(std::string(e.what()) + kDefaultSize);
        return std::nullopt;
    }
    if (!j.is_object()) return refuse("not a JSON object");
    WindowPlacement p;
    if (!Side(j, "width", p.width) || !Side(j, "height", p.height))
        return refuse("width and height must be whole numbers from 1 to " + std::to_string(kLargestSide));
    if (j.contains("fullscreen")) {
        if (!j.at("fullscreen").is_boolean()) return refuse("fullscreen must be true or false");
        p.fullscreen = j.at("fullscreen").get<bool>();
    }
    return p;
}

// The library sorts object keys, so 540 by 960 in a window gives
// {\"fullscreen\":false,\"height\":960,\"width\":540} and a newline.
std::string WindowPlacementText(const WindowPlacement& p) {
    return nlohmann::json{{"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}}.dump() +
           "\n";
}

std::optional<WindowPlacement> LoadWindowPlacement(const engine::DataFolder& profile, engine::Log& log) {
    const std::string name = profile.PathOf(kWindowFile).string();
    if (!profile.Exists(kWindowFile)) {
        if (profile.HoldsOtherThanFile(kWindowFile)) log.Warning(name + ": not a file" + kDefaultSize);
        return std::nullopt;
    }
    std::string text;
    try {
        // Opened without blocking and read no further than the limit, in case the file was swapped for a
        // FIFO or grew since it was looked at.
        text = engine::ReadFileLimited(profile.PathOf(kWindowFile), name, kWindowFileMaxBytes);
    } catch (const engine::FileReadError& e) {
        log.Warning(std::string(e.what()) + kDefaultSize);
        return std::nullopt;
    }
    return ParseWindowPlacement(text, name, log);
}

void SaveWindowPlacement(engine::DataFolder& profile, const WindowPlacement& placement, engine::Log& log) {
    // Named so that the bytes the span below points to live until Write returns.
    const std::string text = WindowPlacementText(placement);
    try {
        profile.Write(kWindowFile,
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        log.Warning(std::string("the window's size is not remembered: ") + e.what());
    }
}

std::optional<WindowPlacement> RestoreWindowSize(engine::Host& host, const Options& o) {
    if (o.host.headless) return std::nullopt;
    engine::Services& s = host.services();
    auto* storage = s.Find<engine::Storage>();
    if (!storage) return std::nullopt;
    const auto placement = LoadWindowPlacement(storage->data, s.log);
    // --size replaces only the remembered size. The placement is returned either way, so a window
    // left in full screen goes back to it even when a size was given.
    if (placement && !o.sizeGiven) {
        s.settings.width = placement->width;
        s.settings.height = placement->height;
    }
    return placement;
}

void RestoreFullscreen(engine::Host& host, const std::optional<WindowPlacement>& placement) {
    auto* window = host.services().Find<engine::gl::SdlWindow>();
    auto* mode = host.services().Find<engine::ScreenMode>();
    if (!window || !window->IsOpen() || !placement || !placement->fullscreen) return;
    window->SetFullscreen(true);
    if (mode) mode->SetFullscreen(true);
}

void RememberWindow(engine::Host& host, const Options& o) {
    if (o.host.headless) return;
    engine::Services& s = host.services();
    auto* storage = s.Find<engine::Storage>();
    auto* window = s.Find<engine::gl::SdlWindow>();
    if (!storage || !window || !window->IsOpen()) return;
    WindowPlacement p;
    // Asks for the size outside full screen, so that leaving full screen in the next run gives a
    // window of the player's size and not one as large as the display.
    window->WindowedSize(p.width, p.height);
    p.fullscreen = window->Fullscreen();
    // A size of 0 would be refused by Side at the next start, so the earlier file is kept instead.
    if (p.width > 0 && p.height > 0) SaveWindowPlacement(storage->data, p, s.log);
}

}  // namespace app
