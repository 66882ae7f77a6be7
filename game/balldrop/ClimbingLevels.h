#pragma once
// The player's choice of how the ball-drop levels are made, kept in the preferences under
// "climbingLevels" (1 on, 0 or absent off). Off, every level builds the same tower from the scene's own
// tuning; on, LevelDifficulty makes each level harder than the one before. A missing preferences store
// (a host without storage) reads as off.
namespace engine {
class Services;
}

namespace game {

inline constexpr const char* kClimbingLevelsKey = "climbingLevels";

bool ClimbingLevelsOn(const engine::Services& services);
void SetClimbingLevels(engine::Services& services, bool on);

}  // namespace game
