/*
 * Start removes the control when the ad service is absent or not initialized. ResetOrders redraws
 * tagged notes that have a NoteOrder and passes over other tagged objects.
 */
#include "game/orders/ReloadOrders.h"

#include "engine/platform/AdService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/orders/NoteOrder.h"

void ReloadOrders::Start() {
    auto* ads = services().Find<engine::AdService>();
    if (!ads || !ads->IsInitialized()) scene().Destroy(gameObject());
}

void ReloadOrders::ResetOrders() {
    for (engine::GameObject* note : scene().FindAllWithTag("Order"))
        if (auto* n = note->GetComponent<NoteOrder>()) n->StartNewOrder();
}

void ReloadOrders::Describe(engine::TypeBuilder<ReloadOrders>& t) { t.Operation("ResetOrders", &ReloadOrders::ResetOrders); }
