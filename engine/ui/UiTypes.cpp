#include "engine/ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

template <class T>
static void Add(TypeRegistry& r, const char* name) {
    auto b = r.Register<T>(name);
    T::Describe(b);
}

void RegisterUiTypes(TypeRegistry& registry) {
    Add<RectTransform>(registry, "RectTransform");
    Add<Canvas>(registry, "Canvas");
    Add<Graphic>(registry, "Graphic");
    Add<Image>(registry, "Image");
    Add<Panel>(registry, "Panel");
    Add<Text>(registry, "Text");
    Add<Selectable>(registry, "Selectable");
    Add<Button>(registry, "Button");
    Add<Slider>(registry, "Slider");
    Add<Dropdown>(registry, "Dropdown");
}

}  // namespace engine
