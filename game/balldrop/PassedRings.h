#pragma once
// Keeps the rings the ball has left behind from standing between the camera and the ball, on
// "LevelManager". Once the ball (the object tagged "Player") is `clearance` world units below a ring's
// centre, that ring fades out over `fadeTime` seconds and is then no longer drawn; it stays in the tower
// (the ball never climbs back that far). Rings are taken from the scene when it first updates, after the
// tower build.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class Torus;
namespace engine {
template <class T>
class TypeBuilder;
}

class PassedRings : public engine::Component {
public:
    float clearance = 0.3f;  // world units
    float fadeTime = 0.2f;   // seconds

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<PassedRings>& t);

private:
    void TakeRings();
    engine::Routine FadeOut(engine::Ref<Torus> ring);

    engine::Ref<engine::GameObject> _player;
    std::vector<engine::Ref<Torus>> rings_;  // highest first
    std::size_t next_ = 0;                   // the highest ring not passed yet
    bool taken_ = false;
};
