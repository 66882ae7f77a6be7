// Screen-space labels through the user interface's painter on a real GL context (SDL's offscreen
// driver; Mesa llvmpipe without a GPU): 4,000 labels of different texts against 4,000 of one text, each
// frame gathered, drawn into a 1920 x 1080 picture and waited for, and the same frame without labels
// (the clear) as the anchor. The rasters are made before timing. CPU is that of every thread, llvmpipe's
// included, which a loaded machine does not inflate as it does the wall time.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlGraphics.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlScreenDraw.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlText.h"
#include "engine/render/gl/SdlWindow.h"

namespace engine {
namespace {

constexpr int kLabels = 4000;
constexpr int kWidth = 1920, kHeight = 1080;

struct LabelRig {
    gl::SdlWindow window{true};
    std::unique_ptr<gl::GlGraphics> graphics;
    std::unique_ptr<gl::Program> program;
    std::unique_ptr<gl::TextureCache> textures;
    std::unique_ptr<gl::VertexStream> stream;
    std::unique_ptr<gl::TextCache> text;
    std::unique_ptr<gl::ScreenPainter> painter;
    std::unique_ptr<RenderTexture> target;
    Font font;

    LabelRig() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        HostSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        window.Open(settings);
        graphics = std::make_unique<gl::GlGraphics>();
        program = std::make_unique<gl::Program>("Screen", gl::kColorVertex, gl::kColorFragment);
        textures = std::make_unique<gl::TextureCache>();
        stream = std::make_unique<gl::VertexStream>();
        text = std::make_unique<gl::TextCache>();
        std::ifstream in(SWIRLKIT_FONT_FILE, std::ios::binary);
        font.name = "DejaVuSans";
        font.bytes.assign(std::istreambuf_iterator<char>(in), {});
        painter = std::make_unique<gl::ScreenPainter>(*program, *textures, *stream, *text,
                                                      [this] { return &font; });
        target = graphics->Create(kWidth, kHeight, true);
    }
    ~LabelRig() {
        graphics->Destroy(target);
        painter.reset();
        text.reset();
        stream.reset();
        textures.reset();
        program.reset();
        graphics.reset();
    }

    void Frame(const std::vector<std::string>& labels) {
        graphics->BindTarget(*target);
        gl::ClearTarget(Color{0.1f, 0.1f, 0.1f, 1});
        painter->Begin(kWidth, kHeight);
        TextStyle style;
        style.fontSize = 14;
        style.wrap = false;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const float x = static_cast<float>(i % 40) * 48.0f, y = static_cast<float>(i / 40) * 10.8f;
            painter->Text({x, y, 48, 16}, labels[i], style);
        }
        painter->Flush();
        text->EndFrame();
        textures->EndFrame();
        glFinish();
    }
};

void Labels(benchmark::State& state, const std::vector<std::string>& labels) {
    LabelRig rig;
    rig.Frame(labels);
    for (auto _ : state) rig.Frame(labels);
    state.counters["rasters"] = static_cast<double>(rig.text->Size());
}

void BM_4000DifferentLabels(benchmark::State& state) {
    std::vector<std::string> labels;
    for (int i = 0; i < kLabels; ++i) labels.push_back("Label " + std::to_string(i));
    Labels(state, labels);
}
BENCHMARK(BM_4000DifferentLabels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_4000LabelsOfOneText(benchmark::State& state) {
    Labels(state, std::vector<std::string>(kLabels, "Label 1234"));
}
BENCHMARK(BM_4000LabelsOfOneText)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_NoLabels(benchmark::State& state) {
    Labels(state, {});
}
BENCHMARK(BM_NoLabels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace engine
