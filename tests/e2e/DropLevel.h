#pragma once
// One load of the shipped ball-drop scene for in-process tests: a fresh profile with the stored level
// given (0 is the first), the climb switch stored on or off (or nothing stored), and the effect and music
// volumes stored (negative: nothing stored); the shared generator seeded; null rendering and the user
// interface installed. The scene is loaded, not yet stepped.
//   e2e::DropLevel level(3, 9, true);  // seed 3, the tenth level, the climb on
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/balldrop/ClimbingLevels.h"
#include "game/balldrop/Torus.h"
#include "tests/support/GameHost.h"

namespace e2e {

struct DropLevel {
    explicit DropLevel(int seed, int level = 0, std::optional<bool> climbing = {}, float soundVolume = -1.0f,
                       float musicVolume = -1.0f)
        : game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        if (climbing) game::SetClimbingLevels(game.host.services(), *climbing);
        if (level > 0) game.Scrambled().SaveObject("Level", level);
        if (soundVolume >= 0.0f) game.Prefs().SetFloat("sound", soundVolume);
        if (musicVolume >= 0.0f) game.Prefs().SetFloat("music", musicVolume);
        game.host.services().random.Seed(static_cast<std::uint64_t>(seed));
        game.host.services().scenes.LoadNow("BallDrop");
    }

    // Every ring, top first, in the order the tower built them (a power-up ring's plain part, going, left
    // out).
    std::vector<const Torus*> Rings() {
        std::vector<const Torus*> rings;
        for (engine::Component* c : game.host.scene().LiveComponents())
            if (auto* t = dynamic_cast<const Torus*>(c); t && !t->DestroyRequested()) rings.push_back(t);
        std::stable_sort(rings.begin(), rings.end(), [](const Torus* a, const Torus* b) {
            return a->transform().Position().y > b->transform().Position().y;
        });
        return rings;
    }

    engine::test::GameHost game;
};

}  // namespace e2e
