/*
 * Instantiates a template on request and remembers the results in spawned_ as Refs, which do not
 * own the objects and are tested before use.
 */
#include "engine/scene/Spawner.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void Spawner::Spawn() {
    if (!prefab) throw std::runtime_error("the Spawner on '" + gameObject().Path() + "' has no template to spawn");
    Transform* under = parent ? &parent->transform() : &transform();
    // Drops entries whose object is gone, so repeated spawning does not grow the list without end.
    std::erase_if(spawned_, [](const Ref<GameObject>& r) { return !r; });
    spawned_.emplace_back(&scene().Instantiate(*prefab, under));
}

void Spawner::DestroySpawned() {
    for (const Ref<GameObject>& r : spawned_)
        if (r) scene().Destroy(*r);
    spawned_.clear();
}

std::size_t Spawner::LiveCount() const {
    std::size_t n = 0;
    // Destruction waits for the end of the frame, so objects already requested are left out.
    for (const Ref<GameObject>& r : spawned_) n += r && !r->DestroyRequested();
    return n;
}

void Spawner::Describe(TypeBuilder<Spawner>& t) {
    t.Field("template", &Spawner::prefab)
        .Field("parent", &Spawner::parent)
        .Operation("Spawn", &Spawner::Spawn)
        .Operation("DestroySpawned", &Spawner::DestroySpawned);
}

}  // namespace engine
