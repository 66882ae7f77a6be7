#include "game/shop/PhotoNoteAD.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/presentation/TutorialObject.h"
#include "game/shop/Videos.h"

void PhotoNoteAD::ShowOneAd() {
    if (showed || Waiting()) return;
    game::ShowVideo(*this, placementId);
    showed = true;
}

bool PhotoNoteAD::Waiting() const {
    const auto* step = after ? after->GetComponent<TutorialObject>() : nullptr;
    return step && !step->Done();
}

void PhotoNoteAD::Describe(engine::TypeBuilder<PhotoNoteAD>& t) {
    t.Field("showed", &PhotoNoteAD::showed)
        .Field("placementId", &PhotoNoteAD::placementId)
        .Field("after", &PhotoNoteAD::after)
        .Operation("ShowOneAd", &PhotoNoteAD::ShowOneAd);
}
