#pragma once
// The rest of the ball-drop scene's content:
//   assets/balldrop/ball.glb, assets/materials/ball.json              the ball (radius kBallRadius, centred)
//   assets/balldrop/cylinder.glb, assets/materials/cylinder.json      the tower's cylinder (radius 0.45,
//                                                                     height 1 from y = 0 up; scale it)
//   assets/balldrop/platform.glb/.png, assets/materials/platform.json the win platform's disc
//   templates/balldrop/WinPlatform.json                               layer "Rings", tag "Win"
//   assets/balldrop/splash_k.png                                      paint stamps (soft alpha edges)
//   assets/balldrop/powerup_icon.png, templates/balldrop/PowerUpIcon.json, templates/balldrop/PowerUp.json
//                                                                     the power-up's icon and effect
//   templates/effects/PaintHit.json, SplashBurst.json, ButtonClick.json  particle bursts that remove
//                                                                     themselves when done
#include <string>
#include <vector>

#include "tools/kit/Image.h"
#include "tools/kit/Output.h"

namespace swirlkit::kit {

// Small enough that every toy skin's body hides the ball it dresses.
inline constexpr float kBallRadius = 0.06f;

// The splash stamps (small RGBA blobs, alpha 0 at the border, soft edges), deterministic.
std::vector<Image> SplashStamps();

// Writes everything above; returns the splash texture paths.
std::vector<std::string> WriteBallDrop(Output& out);

}  // namespace swirlkit::kit
