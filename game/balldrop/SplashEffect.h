#pragma once
// The ball's landing burst: Splash(colour, position) shows an instance of `effect` there, unturned, and
// gives every particle burst on its direct children that start colour (the instance's root is not
// coloured).
//
// Instances are kept and shown again rather than made for each landing, so that a bounce allocates
// nothing once the pool has grown to the bursts alive at once (about one per 0.8 s of landings). An
// instance is free again when none of its bursts (root and direct children) is playing; the ball puts
// free ones away (inactive) in its update. A burst re-shown plays from the start as a new one would.
// When the ball goes (or `effect` changes) the idle instances go with it and the ones still playing
// remove themselves when done, as a template instance does.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class SplashEffect : public engine::Component {
public:
    std::shared_ptr<const engine::Prefab> effect;

    void Splash(const engine::Color& color, const engine::Vec3& position);
    // Instances made so far, in use or not.
    std::size_t PoolSize() const { return pool_.size(); }

    void Update() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<SplashEffect>& t);

private:
    engine::GameObject& Show(const engine::Vec3& position);
    void Release();

    std::vector<engine::Ref<engine::GameObject>> pool_;
    std::shared_ptr<const engine::Prefab> pooledFrom_;  // the template the pool's instances came from
};
