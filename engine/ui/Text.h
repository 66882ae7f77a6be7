#pragma once
// A user-interface text label: UTF-8 text inside its rectangle, wrapped to the rectangle's width and
// placed by `alignment`. fontSize is in canvas units. Labels do not catch the pointer unless
// raycastTarget is set.
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class TypeBuilder;

class Text : public Graphic {
public:
    Text() {
        color = {0.196f, 0.196f, 0.196f, 1.0f};
        raycastTarget = false;
    }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::shared_ptr<Font> font;  // null: the default font

    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    void Draw(ScreenDraw& draw, const Rect& rect, float scale) override;
    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace engine
