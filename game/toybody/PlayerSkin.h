#pragma once
// Dresses the ball as a toy. At creation it applies the stored skin ("skin", scrambled save), or a
// random one the first time (also when the stored number is no longer a skin). SetSkin(k) places a new
// instance of skins[k]'s model where the ball stands (not parented to it), stores "skin" and
// "PlayCount", hands the model's bones to `center` (a SoftbodyCenter whose object also carries the fixed
// joint that holds the model's centre bone to the ball) and gives the model's mesh the ball's own
// material, so it wears the ball's colour; the ball's own mesh is then no longer drawn (the toy, which
// trails it a little when it falls fast, is its look). Earlier models stay while the ball lives; when the ball goes
// (a lost level), every model it made goes with it.
#include <vector>

#include "engine/scene/Component.h"
#include "game/toybody/Skin.h"

class SoftbodyCenter;
namespace engine {
template <class T>
class TypeBuilder;
}

class PlayerSkin : public engine::Component {
public:
    Skin currentSkin;
    std::vector<Skin> skins;
    engine::Ref<SoftbodyCenter> center;

    void Awake() override;
    void OnDestroy() override;
    void SetSkin(int skin);
    void AddCounter(int plays);
    engine::GameObject* CurrentModel() const { return models_.empty() ? nullptr : models_.back().get(); }

    static void Describe(engine::TypeBuilder<PlayerSkin>& t);

private:
    void RandomResetSkin();
    int skinPlayCount = 0;
    std::vector<engine::Ref<engine::GameObject>> models_;  // the instances made, the current one last
};
