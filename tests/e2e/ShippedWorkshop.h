#pragma once
// A host on the game's shipped content made ready for the workshop: the window's size, rendering (the
// offscreen kind through SDL's offscreen driver) and the user interface. A test stores what its player
// has (saves, preferences, the advertising mode) between the two steps:
//   engine::test::GameHost game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR});
//   e2e::ReadyForTheWorkshop(game, 540, 960, engine::RenderMode::Null);
//   game.Plain().SaveObject("NoteA", 7);
//   e2e::OpenWorkshop(game);  // the scene loaded, its first two frames run
#include <cstdlib>

#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "tests/support/GameHost.h"

namespace e2e {

inline void ReadyForTheWorkshop(engine::test::GameHost& game, int width, int height, engine::RenderMode mode) {
    game.host.services().settings.width = width;
    game.host.services().settings.height = height;
    if (mode == engine::RenderMode::Offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::InstallRendering(game.host.host(), mode);
    engine::InstallUi(game.host.host());
}

inline void OpenWorkshop(engine::test::GameHost& game) {
    game.host.services().scenes.LoadNow("Workshop");
    game.host.Step(2);
}

}  // namespace e2e
