#include "tests/support/TestHost.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTypes.h"

namespace engine::test {

namespace {
// Applies the input a test queued, at the start of the frame.
class QueuedInput final : public HostSystem {
public:
    void PollInput(Services& s) override {
        // Everything queued since the last frame is applied in order within this one. To have a
        // press and a release seen in separate frames, step between them.
        for (auto& f : queue) f(s.input);
        queue.clear();
    }
    std::vector<std::function<void(Input&)>> queue;
};
}  // namespace

ProjectSettings TestHostOptions::DefaultProject() {
    ProjectSettings p = ProjectSettings::Defaults();
    p.scenes = {"Test", "Other"};
    p.layers[8] = "Rings";
    p.layers[9] = "Painable";
    p.layers[10] = "Obstacle";
    for (const char* t : {"Paintable", "Order", "Win"}) p.tags.emplace_back(t);
    return p;
}

static std::filesystem::path MakeTempRoot() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("swirlkit-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

TestHost::TestHost(Registrar registrar, TestHostOptions options) {
    RegisterSceneTypes(types_);
    RegisterRenderTypes(types_);
    if (registrar) registrar(types_);
    contentRoot_ = options.contentRoot;
    if (contentRoot_.empty()) {
        contentRoot_ = MakeTempRoot();
        ownRoot_ = true;
    }
    options.settings.headless = true;
    if (!options.settings.seed) options.settings.seed = 1;
    host_ = std::make_unique<Host>(types_, options.project, contentRoot_, options.settings);
    log_ = static_cast<MemorySink*>(services().log.AddSink(std::make_unique<MemorySink>()));
    auto input = std::make_unique<QueuedInput>();
    queued_ = &input->queue;
    host_->AddSystem(std::move(input), HostPhase::Input);
}

void TestHost::Press(const Vec2& at) {
    queued_->push_back([at](Input& i) { i.PointerPress(at); });
}
void TestHost::Move(const Vec2& to) {
    queued_->push_back([to](Input& i) { i.PointerMove(to); });
}
void TestHost::Release() {
    queued_->push_back([](Input& i) { i.PointerRelease(); });
}
void TestHost::Back() {
    queued_->push_back([](Input& i) { i.PressBack(); });
}
void TestHost::Touches(std::vector<Vec2> points) {
    queued_->push_back([points](Input& i) { i.SetTouches(points); });
}

TestHost::~TestHost() {
    // The host goes first, so that nothing in it still uses the content folder when that is
    // removed. The error code keeps a failed removal from throwing out of the destructor.
    host_.reset();
    if (ownRoot_) {
        std::error_code ec;
        std::filesystem::remove_all(contentRoot_, ec);
    }
}

Scene& TestHost::scene() {
    Scene* s = services().scenes.Active();
    if (!s) throw std::logic_error("no scene is loaded");
    return *s;
}

void TestHost::LoadSceneJson(const std::string& json, const std::string& file) {
    SceneDesc desc = services().loader.ParseScene(json, file);
    if (desc.name.empty()) desc.name = "Test";
    services().scenes.LoadNow(desc);
}

void TestHost::WriteContent(const std::string& relativePath, const std::string& text) {
    const auto path = contentRoot_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is written out before
    // the caller goes on to load it.
    std::ofstream(path, std::ios::binary) << text;
}

void TestHost::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) host_->Frame(frameTime);
}

GameObject& TestHost::Object(const std::string& path) {
    GameObject* o = scene().FindPath(path);
    if (!o) throw std::runtime_error("no object at '" + path + "'");
    return *o;
}

}  // namespace engine::test
