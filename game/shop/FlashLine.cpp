#include "game/shop/FlashLine.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Label.h"

void FlashLine::Awake() {
    SetShown(false);
}

void FlashLine::SetShown(bool shown) {
    if (auto* text = GetComponent<engine::TextMesh>()) text->SetEnabled(shown);
}

void FlashLine::Flash() {
    left_ = seconds;
    SetShown(true);
}

void FlashLine::Say(const std::string& text) {
    game::SetLabel(gameObject(), text);
    Flash();
}

void FlashLine::Update() {
    if (left_ <= 0.0f) return;
    left_ -= services().clock.DeltaTime();
    if (left_ <= 0.0f) SetShown(false);
}

void FlashLine::OnDisable() {
    left_ = 0.0f;
    SetShown(false);
}

void FlashLine::Describe(engine::TypeBuilder<FlashLine>& t) {
    t.Field("seconds", &FlashLine::seconds);
}
