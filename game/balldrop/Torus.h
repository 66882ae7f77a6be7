#pragma once
// A ring of the tower. At creation it moves to layer 8 ("Rings") and gives its renderer a private, repeating
// RGBA copy of the material's main texture (the one paint splashes go into); the texture it found stays
// readable as MainTexture (where the ring is black). Every physics step it turns `speed` degrees about its
// own up axis. Break scores a point on "LevelManager", plays the ring-break sound (DropSounds), lets its
// pieces (the first child) fly, hides the ring from sight and from rays, stops it and removes it `timer`
// seconds later. Without a renderer material holding a main texture its creation fails, naming the object.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

class Torus : public engine::Component {
public:
    static constexpr int kLayer = 8;  // "Rings": every ring, and the win platform

    void Awake() override;
    void FixedUpdate() override;

    virtual void Break(float timer);
    void SetSpeed(float newSpeed) { speed = newSpeed; }
    float Speed() const { return speed; }
    const std::shared_ptr<engine::Texture>& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<engine::Texture> t) { _mainTexture = std::move(t); }
    const std::shared_ptr<engine::Texture>& PaintedTexture() const { return _texture; }

    // The creation step; a ring added at run time runs it itself.
    void Create();

    static void Describe(engine::TypeBuilder<Torus>& t);

protected:
    engine::Routine BreakWithTimer(float timer);

    float speed = 0.0f;  // degrees per physics step
    std::shared_ptr<engine::Texture> _texture;
    std::shared_ptr<engine::Texture> _mainTexture;

private:
    bool created_ = false;
};
