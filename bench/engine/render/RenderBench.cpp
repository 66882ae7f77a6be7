// The renderer's hot paths, on a real GL context (SDL's offscreen driver; Mesa llvmpipe without a GPU).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/render/gl/GlSceneRenderer.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/SdlWindow.h"
#include "tests/engine/render/SceneRendererRig.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

// A grid of `count` textured cubes (ten textures, ten materials) in front of a camera.
std::unique_ptr<test::TestHost> MakeScene(int count, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    test::TestHostOptions options;
    options.settings.width = width;
    options.settings.height = height;
    auto host = std::make_unique<test::TestHost>(test::TestHost::Registrar{}, options);
    InstallRendering(host->host(), RenderMode::Offscreen);
    std::string objects =
        R"({"name": "Camera", "transform": {"position": [0, 0, -30]}, "components": [{"type": "Camera"}]})";
    for (int i = 0; i < count; ++i) {
        const int x = i % 20 - 10, y = i / 20 - 5;
        objects += R"(, {"name": "Cube)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                   std::to_string(x) + ", " + std::to_string(y * 2) +
                   R"(, 0], "rotation": [30, 40, 0]}, "components": [
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Cube.mesh"}}},
            {"type": "MeshRenderer"}]})";
    }
    host->LoadSceneJson(R"({"objects": [)" + objects + "]}");
    std::vector<std::shared_ptr<Material>> materials;
    for (int m = 0; m < 10; ++m) {
        auto t = std::make_shared<Texture>(64, 64, Color32{static_cast<std::uint8_t>(m * 25), 128, 200, 255});
        materials.push_back(std::make_shared<Material>());
        materials.back()->SetMainTexture(t);
    }
    for (int i = 0; i < count; ++i)
        host->Get<MeshRenderer>("Cube" + std::to_string(i))
            .SetSharedMaterial(materials[static_cast<std::size_t>(i % 10)]);
    host->Step(2);
    glFinish();
    return host;
}

// CPU time of drawing one camera's view of 200 textured meshes: collecting, sorting and issuing the
// draws. The GPU's (llvmpipe's) rasterising is outside the timing.
void BM_SceneDraw200TexturedMeshes(benchmark::State& state) {
    auto host = MakeScene(200, 540, 960);
    auto& graphics = dynamic_cast<gl::GlGraphics&>(host->services().Get<Graphics>());
    test::SceneRendererRig rig;
    gl::SceneRenderer& renderer = rig.renderer;
    auto target = graphics.Create(540, 960, true);
    Camera& camera = host->Get<Camera>("Camera");
    graphics.BindTarget(*target);
    renderer.Draw(host->scene(), camera, 540, 960, nullptr);
    glFinish();
    for (auto _ : state) {
        renderer.Draw(host->scene(), camera, 540, 960, nullptr);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draws"] = renderer.DrawCalls();
    graphics.Destroy(target);
}
BENCHMARK(BM_SceneDraw200TexturedMeshes)->Unit(benchmark::kMicrosecond);

// The renderer's own part of the same frame, without GL: gathering, culling nothing, ordering.
void BM_ScenePrepare200TexturedMeshes(benchmark::State& state) {
    auto host = MakeScene(200, 540, 960);
    test::SceneRendererRig rig;
    gl::SceneRenderer& renderer = rig.renderer;
    Camera& camera = host->Get<Camera>("Camera");
    for (auto _ : state) renderer.Prepare(host->scene(), camera, 540, 960, nullptr);
    state.counters["items"] = static_cast<double>(renderer.Items());
}
BENCHMARK(BM_ScenePrepare200TexturedMeshes)->Unit(benchmark::kMicrosecond);

// The upload after painting one pixel and applying: bytes moved and time, by texture size.
void BM_UploadAfterOnePixel(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    gl::SdlWindow window(true);
    window.Open(HostSettings{});
    gl::TextureCache cache;
    const int side = static_cast<int>(state.range(0));
    auto t = std::make_shared<Texture>(side, side);
    cache.Bind(t);
    glFinish();
    cache.ResetStats();
    int i = 0;
    for (auto _ : state) {
        t->SetPixel32(i % side, (i / side) % side, {255, 0, 0, 255});
        t->Apply();
        cache.Bind(t);
        glFinish();
        ++i;
    }
    state.counters["bytes_per_upload"] = benchmark::Counter(static_cast<double>(cache.BytesUploaded()) /
                                                            static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UploadAfterOnePixel)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

// A whole frame of the host with 100 textured meshes at 540 x 960, rasterising included.
void BM_Frame100MeshesOffscreen(benchmark::State& state) {
    auto host = MakeScene(100, 540, 960);
    for (auto _ : state) {
        host->Step(1);
        glFinish();
    }
}
BENCHMARK(BM_Frame100MeshesOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
