#pragma once
// Builds the tower when the ball-drop scene starts, on "LevelManager" (beside GameSettings,
// DropTower::ColorChanger, ScoreController and LevelCondition): from one ring form drawn at random,
// `layerCount` layers (at least one) of `layerTorusCount` rings each, one below the other `stepLength`
// apart from this object's position down, each turned `angle` degrees further about the vertical axis
// and each layer's start turned by a further 0 or 180 degrees at random; every ring turns
// GameSettings.rotationSpeed degrees a physics step and wears the theme's ring colour, except about one
// in a hundred, which becomes a white power-up ring. The win platform goes one step below the last ring
// and the progress bar's end 1 above it. The tower's `column` (a mesh from y = 0 to 1, scaled) keeps the
// top the scene gave it and is stretched down to the platform. No ring form, or a form without rings,
// fails the start.
//
// Layers may differ in their turn: a layer turns the other way with the chance `counterTurn` (0 to 1), its
// spiral then wound the other way too (so that it still winds against its rings' turn), and its speed is
// the tower's times 1 + `speedSpread` x u, u uniform in [-1, 1] drawn for each layer. Both default to no
// variation, and a variation that is off draws no random number, so a tower without any is built from the
// same random numbers as ever.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

class Effect;
class TorusForm;
namespace engine {
template <class T>
class TypeBuilder;
}

class LevelManager : public engine::Component {
public:
    std::vector<engine::Ref<TorusForm>> torusForms;
    engine::Ref<Effect> effect;  // the power-up whose icon power-up rings show
    std::shared_ptr<const engine::Prefab> win;
    int layerCount = 5;
    int layerTorusCount = 20;
    float angle = 10.0f;        // degrees from one ring to the next
    float stepLength = 0.75f;   // world units between rings
    float counterTurn = 0.0f;   // chance (0 to 1) that a layer turns the other way
    float speedSpread = 0.0f;   // share (below 1) by which a layer's speed may differ from the tower's
    engine::Color _torusColor;  // the plain rings' colour, from the theme
    engine::Ref<engine::GameObject> column;

    void Start() override;
    static void Describe(engine::TypeBuilder<LevelManager>& t);

private:
    const engine::Prefab& AnyTorus();
    void SpawnTorusLayer(engine::Vec3 position, const engine::Prefab& torus, int count, float speed);
    void SpawnTorus(const engine::Prefab& torus, const engine::Vec3& position, const engine::Quat& rotation,
                    float speed);
    void SetEffect(engine::GameObject& torus, float speed);
    void StretchColumn();
    float LayerSpeed();

    std::vector<std::shared_ptr<const engine::Prefab>> toruses;
    float _rotateSpeed = 0.0f;
    engine::Vec3 _lastPosition{0, 0, 0};
    engine::Vec3 _lastRotaion{0, 0, 0};
};
