#include "game/balldrop/BallDropTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/CameraController.h"
#include "game/balldrop/ClimbSwitch.h"
#include "game/balldrop/ColorChanger.h"
#include "game/balldrop/DifficultyStep.h"
#include "game/balldrop/DropSounds.h"
#include "game/balldrop/Effect.h"
#include "game/balldrop/EffectTorus.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelCondition.h"
#include "game/balldrop/LevelDifficulty.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/LevelSummary.h"
#include "game/balldrop/PassedRings.h"
#include "game/balldrop/PlayerController.h"
#include "game/balldrop/PlayerMovement.h"
#include "game/balldrop/RotateCameraEffect.h"
#include "game/balldrop/ScoreController.h"
#include "game/balldrop/SplashEffect.h"
#include "game/balldrop/Torus.h"
#include "game/balldrop/TorusCell.h"
#include "game/balldrop/TorusForm.h"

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
    r.RegisterDescribed<Torus>("Torus");
    r.RegisterDescribed<EffectTorus>("EffectTorus");
    r.RegisterDescribed<TorusCell>("TorusCell");
    r.RegisterDescribed<TorusForm>("TorusForm");
    r.RegisterDescribed<LevelManager>("LevelManager");
    r.RegisterDescribed<PlayerController>("PlayerController");
    r.RegisterDescribed<PlayerMovement>("PlayerMovement");
    r.RegisterDescribed<PassedRings>("PassedRings");
    r.RegisterDescribed<DropSounds>("DropSounds");
    r.RegisterDescribed<DifficultyStep>("DifficultyStep");
    r.RegisterDescribed<LevelDifficulty>("LevelDifficulty");
    r.RegisterDescribed<LevelSummary>("LevelSummary");
    r.RegisterDescribed<ClimbSwitch>("ClimbSwitch");
}

}  // namespace game
