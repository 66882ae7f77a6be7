#include "game/orders/OrderNote.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/common/Label.h"
#include "game/common/Order.h"
#include "game/state/Settings.h"

static void ShowSprite(const engine::Ref<engine::GameObject>& holder,
                       std::shared_ptr<engine::Sprite> sprite) {
    if (!holder) return;
    if (auto* r = holder->GetComponent<engine::SpriteRenderer>()) r->sprite = std::move(sprite);
}

Settings& OrderNote::FindSettings() {
    if (!_settings) _settings = &Settings::Of(scene());
    return *_settings;
}

void OrderNote::DrawVariables(const Order* order) {
    Settings& settings = FindSettings();
    ShowSprite(photo, order ? order->sprite : nullptr);
    shown_ = order;
    customer_ = -1;
    const auto& photos = settings.clientPhotos;
    if (!photos.empty()) {
        const int pick = services().random.Range(0, static_cast<int>(photos.size()));
        ShowSprite(clientPhoto, order ? photos[static_cast<std::size_t>(pick)] : nullptr);
        if (order) customer_ = pick;
    }
    if (price) game::SetLabel(*price, order ? "0 - " + std::to_string(order->price) : "");
}

bool OrderNote::ShowCustomer(int customer) {
    const auto& photos = FindSettings().clientPhotos;
    if (!shown_ || customer < 0 || customer >= static_cast<int>(photos.size())) return false;
    ShowSprite(clientPhoto, photos[static_cast<std::size_t>(customer)]);
    customer_ = customer;
    return true;
}

engine::GameObject* OrderNote::TakeOrder(Order& order) {
    Settings& settings = FindSettings();
    settings.SetCurrentOrder(&order);
    settings.defaultTexture = order.emptyTexture;
    ShowSprite(photoOnPalettes, order.sprite);
    if (!order.model || !settings.modelPosition) return nullptr;
    return &scene().Instantiate(*order.model, &settings.modelPosition->transform());
}
