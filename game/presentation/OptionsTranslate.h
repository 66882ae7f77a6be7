#pragma once
// A drop-down list's options in two languages: on start its object's Dropdown gets `rus` or `eng` as
// its options, as Settings' language says (any other language leaves them), and its caption shows the
// current one in that wording. The lists go by position: option k is the same choice in both.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class OptionsTranslate : public engine::Component {
public:
    std::vector<std::string> rus;
    std::vector<std::string> eng;

    void Start() override;
    static void Describe(engine::TypeBuilder<OptionsTranslate>& t);
};
