/*
 * Enters ten user-interface component types in the registry, each under a fixed string name.
 * Graphic, Panel and Selectable have no include of their own here and arrive through the other
 * interface headers, so dropping an include that looks spare can break the build.
 */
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

void RegisterUiTypes(TypeRegistry& registry) {
    registry.RegisterDescribed<RectTransform>("RectTransform");
    registry.RegisterDescribed<Canvas>("Canvas");
    registry.RegisterDescribed<Graphic>("Graphic");
    registry.RegisterDescribed<Image>("Image");
    registry.RegisterDescribed<Panel>("Panel");
    registry.RegisterDescribed<Text>("Text");
    registry.RegisterDescribed<Selectable>("Selectable");
    registry.RegisterDescribed<Button>("Button");
    registry.RegisterDescribed<Slider>("Slider");
    registry.RegisterDescribed<Dropdown>("Dropdown");
}

}  // namespace engine
