/*
 * Passes the placement on to game::ShowVideo and sets `showed` only afterwards, so a call that
 * throws leaves the next one free to try.
 */
#include "game/shop/PhotoNoteAD.h"

#include "engine/scene/TypeRegistry.h"
#include "game/shop/Videos.h"

void PhotoNoteAD::ShowOneAd() {
    if (showed) return;
    game::ShowVideo(*this, placementId);
    showed = true;
}

void PhotoNoteAD::Describe(engine::TypeBuilder<PhotoNoteAD>& t) {
    t.Field("showed", &PhotoNoteAD::showed)
        .Field("placementId", &PhotoNoteAD::placementId)
        .Operation("ShowOneAd", &PhotoNoteAD::ShowOneAd);
}
