#pragma once
// The end of a ball-drop level, on "LevelManager" beside the ScoreController. Win stores the score and the
// next level and shows the win panel (with the win sound, DropSounds); Lose keeps the best score
// ("HightScore", created at the first loss), stores a score of 0 (the level stays) and shows the lose panel
// (with the lose sound). The first press that does not begin on a selected user-interface element hides the
// main menu, and so does the end of the level (a ball left alone can reach the platform without a press).
// RestartLevel loads the scene again; Exit loads the build's first scene.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class LevelCondition : public engine::Component {
public:
    engine::Ref<engine::GameObject> losePanel;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> mainMenu;

    void Update() override;
    void Win();
    void Lose();
    void RestartLevel();
    void Exit();

    static void Describe(engine::TypeBuilder<LevelCondition>& t);
};
