/*
 * Builds a failure line from a component's type name and object path, so the component needs both
 * already set.
 */
#include "engine/scene/ErrorText.h"

#include "engine/scene/Component.h"

namespace engine {

std::string FailureText(const Component& component, std::string_view step, std::string_view what) {
    std::string text = component.TypeName();
    text += '.';
    text += step;
    text += " on '";
    text += component.gameObject().Path();
    text += "' failed: ";
    text += what;
    return text;
}

}  // namespace engine
