#pragma once
// DropTower::ColorChanger, on "LevelManager": at creation it picks one of the three colour themes at
// random (the shared generator) and paints the ball (the object tagged "Player"), the main camera's
// background, the progress bar's images and the tower's cylinder with it, and hands it to GameSettings
// for the rings and their pieces. Targets the scene lacks are left alone.
#include "engine/scene/Component.h"
#include "game/balldrop/ColorPreset.h"

namespace engine {
class Image;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace DropTower {

class ColorChanger : public engine::Component {
public:
    ColorSettings::ColorPreset colors;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> firstRound;
    engine::Ref<engine::Image> secondRound;
    engine::Ref<engine::Image> fillLine;
    engine::Ref<engine::Renderer> cylinder;

    void Awake() override;
    static void Describe(engine::TypeBuilder<ColorChanger>& t);
};

}  // namespace DropTower
