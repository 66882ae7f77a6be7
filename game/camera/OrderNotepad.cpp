/*
 * Decides from the current order whether the notepad shows a toy copy or the note about a missing
 * order, and shuts the notepad on request.
 */
#include "game/camera/OrderNotepad.h"

#include "engine/render/Animator.h"
#include "engine/scene/Spawner.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Order.h"
#include "game/state/Settings.h"

void OrderNotepad::Refresh() {
    const Order* order = Settings::Of(scene()).GetCurrentOrder();
    // An order without a model counts as no order, because a PhotoNote throws on creation in that
    // case.
    const bool shown = order && order->model;
    if (stage) {
        // Clearing first keeps a repeated Refresh from piling up copies.
        stage->DestroySpawned();
        if (shown) stage->Spawn();
    }
    if (noOrder) noOrder->SetActive(!shown);
}

void OrderNotepad::Close() {
    if (auto* animator = GetComponent<engine::Animator>(); animator && animator->GetBool("Show"))
        animator->SetBool("Show", false);
}

void OrderNotepad::Describe(engine::TypeBuilder<OrderNotepad>& t) {
    t.Field("stage", &OrderNotepad::stage)
        .Field("noOrder", &OrderNotepad::noOrder)
        .Operation("Refresh", &OrderNotepad::Refresh)
        .Operation("Close", &OrderNotepad::Close);
}
