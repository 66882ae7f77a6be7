/*
 * Splits a scene change into two calls joined by the remembered name: FadeOut stores it and starts
 * the animation, and ChangeScene loads it later.
 */
#include "game/presentation/LevelChanger.h"

#include <stdexcept>

#include "engine/render/Animator.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

void LevelChanger::FadeOut(const std::string& sceneName) {
    // Stored before the flag is set, so the name is ready when the fade's end event arrives. A
    // second FadeOut before then replaces the target.
    scene = sceneName;
    services().log.Info(scene);
    auto* animator = GetComponent<engine::Animator>();
    if (!animator)
        throw std::runtime_error("LevelChanger on '" + gameObject().Path() +
                                 "' needs an Animator with the flag \"Fade\" on its object");
    animator->SetBool("Fade", true);
}

void LevelChanger::ChangeScene() {
    services().scenes.LoadScene(scene);
}

void LevelChanger::Describe(engine::TypeBuilder<LevelChanger>& t) {
    t.PrivateField("scene", &LevelChanger::scene)
        .Operation("FadeOut", &LevelChanger::FadeOut)
        .Operation("ChangeScene", &LevelChanger::ChangeScene);
}
