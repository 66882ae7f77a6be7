#include "engine/scene/Services.h"

#include "engine/scene/Scene.h"

namespace engine {

static Services* current = nullptr;

Services::Services(const TypeRegistry& t, ProjectSettings p, std::filesystem::path contentRoot,
                   HostSettings s)
    : types(t),
      project(std::move(p)),
      settings(std::move(s)),
      assets(std::move(contentRoot)),
      loader(*this),
      scenes(*this) {
    clock.SetFixedDeltaTime(project.physicsStep);
    scenes.SetTargetFrameRate(project.frameRate);
    current = this;
}

// The scene goes first (its components may use any service while they end), then the added services
// in reverse order of adding; the counts of repeated failures are written last, while the log lives.
Services::~Services() {
    scenes.UnloadActive();
    while (!extras_.empty()) extras_.pop_back();
    failures.Flush();
    if (current == this) current = nullptr;
}

Services& Services::Current() {
    if (!current) throw std::logic_error("no game host is running");
    current->owner.Check("Services::Current");
    return *current;
}

bool Services::HasCurrent() {
    return current != nullptr;
}

}  // namespace engine
