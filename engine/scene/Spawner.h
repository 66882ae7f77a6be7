#pragma once
// Makes instances of a template on request from event lists: Spawn() places one under `parent` (its own
// object when empty), at the template's pose relative to it; DestroySpawned() removes every instance it
// made that still exists. For scene data that shows something new each time (a result display, say).
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {

template <class T>
class TypeBuilder;

class Spawner : public Component {
public:
    std::shared_ptr<const Prefab> prefab;
    Ref<GameObject> parent;

    void Spawn();
    void DestroySpawned();
    std::size_t LiveCount() const;

    static void Describe(TypeBuilder<Spawner>& t);

private:
    std::vector<Ref<GameObject>> spawned_;
};

}  // namespace engine
