#include "game/balldrop/BallDropTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/CameraController.h"
#include "game/balldrop/ColorChanger.h"
#include "game/balldrop/Effect.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelCondition.h"
#include "game/balldrop/RotateCameraEffect.h"
#include "game/balldrop/ScoreController.h"
#include "game/balldrop/SplashEffect.h"

namespace game {

void RegisterBallDropTypes(engine::TypeRegistry& r) {
    r.RegisterDescribed<ScoreController>("ScoreController");
    r.RegisterDescribed<LevelCondition>("LevelCondition");
    r.RegisterDescribed<CameraController>("CameraController");
    r.RegisterDescribed<GameSettings>("GameSettings");
    r.RegisterDescribed<DropTower::ColorChanger>("DropTower.ColorChanger");
    r.RegisterDescribed<Effect>("Effect");
    r.RegisterDescribed<RotateCameraEffect>("RotateCameraEffect");
    r.RegisterDescribed<SplashEffect>("SplashEffect");
}

}  // namespace game
