// Feeds arbitrary text to the scene and template loader, on a headless host with every component type of
// the game registered and the build's content folder behind it (<fuzzer>/../content, or
// SWIRLKIT_CONTENT_DIR), as a scene or template file of the game would be read: parsed, checked, and its
// objects built with their fields set (references resolved, assets and templates loaded). The loader must
// refuse bad text with SceneLoadError; anything else (a crash, a sanitizer report, another exception, a
// hang, unbounded memory) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/ContentPath.h"
#include "app/HostSetup.h"
#include "engine/audio/InstallAudio.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/Host.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/InstallUi.h"

namespace {

class Loader {
public:
    Loader() {
        const auto content = app::FindContent();
        if (!content) {
            std::cerr << "scene_fuzzer: no content folder (build the content, or set SWIRLKIT_CONTENT_DIR)\n";
            std::abort();
        }
        app::RegisterTypes(types_);
        engine::HostSettings settings;
        settings.headless = true;
        settings.seed = 1;
        host_ = std::make_unique<engine::Host>(
            types_, engine::ProjectSettings::Load(*content / "project.json"), *content, settings);
        engine::InstallPhysics(*host_);
        engine::InstallRendering(*host_, engine::RenderMode::Null);
        engine::InstallUi(*host_);
        engine::InstallAudio(*host_, true);
    }

    void Scene(std::string_view text) {
        const engine::SceneDesc desc = services().loader.ParseScene(text, "scenes/Fuzz.json");
        std::vector<const engine::ObjectDesc*> roots;
        for (const auto& r : desc.roots) roots.push_back(&r);
        engine::Scene scratch("fuzz", services());
        scratch.Build(roots, desc.file, nullptr);
    }

    void Template(std::string_view text) { services().loader.ParseTemplate(text, "templates/Fuzz.json"); }

private:
    engine::Services& services() { return host_->services(); }

    engine::TypeRegistry types_;
    std::unique_ptr<engine::Host> host_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Loader loader;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        loader.Scene(text);
    } catch (const engine::SceneLoadError&) {
    }
    try {
        loader.Template(text);
    } catch (const engine::SceneLoadError&) {
    }
    return 0;
}
