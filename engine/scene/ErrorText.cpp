#include "engine/scene/ErrorText.h"

#include "engine/scene/Component.h"

namespace engine {

std::string FailureText(const Component& component, std::string_view step, std::string_view what) {
    return FailureText(StepName(component, step), what);
}

std::string FailureText(std::string_view where, std::string_view what) {
    std::string text(where);
    text += " failed: ";
    text += what;
    return text;
}

std::string StepName(const Component& component, std::string_view step) {
    std::string text = component.TypeName();
    text += '.';
    text += step;
    text += " on '";
    text += component.gameObject().Path();
    text += '\'';
    return text;
}

}  // namespace engine
