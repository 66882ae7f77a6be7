#pragma once
// A label's two wordings: on start it shows `rus` or `eng` on its object's world text and user-interface
// text, as Settings' language says, and never again.
#include <string>

#include "engine/scene/Component.h"

class Settings;
namespace engine {
template <class T>
class TypeBuilder;
}

class TextTranslate : public engine::Component {
public:
    std::string rus;
    std::string eng;

    void Start() override;
    static void Describe(engine::TypeBuilder<TextTranslate>& t);

private:
    engine::Ref<Settings> _settings;
};
