#pragma once
// Leaves for another scene behind a fade: FadeOut(name) remembers the scene, writes its name to the log
// and sets the flag "Fade" of the animator on the same object; the fade's end event (scene data) calls
// ChangeScene, which loads the remembered scene. Without an animator FadeOut fails, naming the object.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class LevelChanger : public engine::Component {
public:
    void FadeOut(const std::string& sceneName);
    void ChangeScene();  // for the fade's end event
    const std::string& Target() const { return scene; }

    static void Describe(engine::TypeBuilder<LevelChanger>& t);

private:
    std::string scene;
};
