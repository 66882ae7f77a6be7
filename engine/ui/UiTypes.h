#pragma once
// Registers the user interface's component types: "RectTransform", "Canvas", "Graphic" (base),
// "Image", "Panel", "Text", "Selectable" (base), "Button", "Slider", "Dropdown".
namespace engine {
class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);
}  // namespace engine
