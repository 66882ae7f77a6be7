#pragma once
// What the two kinds of order note share: the objects that show an order (picture, customer portrait,
// price label, the picture beside the palettes) and taking the order onto the workbench. A note remembers
// the order and the customer it shows, so that the workbench's keeper (BenchKeeper.h) can keep them.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Order.h"

class Settings;

class OrderNote : public engine::Component {
public:
    engine::Ref<engine::GameObject> button;           // no behaviour of its own
    engine::Ref<engine::GameObject> photo;            // sprite renderer: the order's picture
    engine::Ref<engine::GameObject> clientPhoto;      // sprite renderer: a customer portrait
    engine::Ref<engine::GameObject> price;            // world-space label: "0 - <price>"
    engine::Ref<engine::GameObject> photoOnPalettes;  // sprite renderer beside the palettes

    // Shows `order` (or an empty note when there is none): picture, a portrait drawn at random, price.
    void DrawVariables(const Order* order);
    // The order shown (null for an empty note) and the position of its portrait in Settings'
    // `clientPhotos` (-1: none shown).
    const Order* ShownOrder() const { return shown_.get(); }
    int Customer() const { return customer_; }
    // Shows portrait `customer` of Settings' `clientPhotos` instead of the one drawn; false (and nothing
    // changes) when the note shows no order or there is no such portrait.
    bool ShowCustomer(int customer);

    // Current order and unpainted texture into Settings, the picture beside the palettes, and the bare
    // toy under the workbench anchor; returns the toy made (null when the order or Settings has none).
    engine::GameObject* TakeOrder(Order& order);

protected:
    Settings& FindSettings();

    template <class T>
    static void DescribeViews(engine::TypeBuilder<T>& t) {
        using Field = engine::Ref<engine::GameObject> T::*;
        t.Field("button", static_cast<Field>(&OrderNote::button))
            .Field("photo", static_cast<Field>(&OrderNote::photo))
            .Field("clientPhoto", static_cast<Field>(&OrderNote::clientPhoto))
            .Field("price", static_cast<Field>(&OrderNote::price))
            .Field("photoOnPalettes", static_cast<Field>(&OrderNote::photoOnPalettes));
    }

    engine::Ref<Settings> _settings;

private:
    engine::Ref<const Order> shown_;
    int customer_ = -1;
};
