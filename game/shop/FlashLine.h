#pragma once
// A short-lived line of text: its object's world-space label is hidden until Flash() (the label's own
// text, as TextTranslate set it) or Say(text), then shows for `seconds` and hides again. A new flash while
// one shows starts the time again. Used for what the shop tells the player in passing ("Not enough coins",
// "New toy: ...").
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class FlashLine : public engine::Component {
public:
    float seconds = 1.6f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;  // a line cut short by its note closing does not come back with it
    void Flash();
    void Say(const std::string& text);
    bool Showing() const { return left_ > 0.0f; }
    static void Describe(engine::TypeBuilder<FlashLine>& t);

private:
    void SetShown(bool shown);
    float left_ = 0.0f;
};
