#pragma once
// A label's two wordings: on start it shows `rus` or `eng` on its object's world text and user-interface
// text, as Settings' language says, and never again. Wording() is the one choice of a wording by
// language for every text of the game that comes in both.
#include <string>

#include "engine/scene/Component.h"
#include "game/state/Languages.h"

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

    // The Russian or the English one as `language` says (a pointer to the argument, so both must outlive
    // its use); null for any other value.
    template <class T>
    static const T* Wording(Languages language, const T& russian, const T& english) {
        if (language == Languages::Russian) return &russian;
        if (language == Languages::English) return &english;
        return nullptr;
    }
    template <class T>
    static const T* Wording(Languages, const T&&, const T&) = delete;
    template <class T>
    static const T* Wording(Languages, const T&, const T&&) = delete;

private:
    engine::Ref<Settings> _settings;
};
