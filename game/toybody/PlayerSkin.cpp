/*
 * Chooses, spawns and remembers the toy model that the ball wears. Awake takes the saved number or
 * goes through RandomResetSkin, and both routes end in SetSkin, which spawns the model, appends it
 * to models_, saves the choice and wires the rig to center. models_ only grows until OnDestroy
 * walks it, so its last entry is the current model.
 */
#include "game/toybody/PlayerSkin.h"

#include <stdexcept>

#include "engine/physics/FixedJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Saturating.h"
#include "game/state/SaveStores.h"
#include "game/toybody/SkinModel.h"
#include "game/toybody/SoftbodyCenter.h"

void PlayerSkin::Awake() {
    // A missing value falls through to the random choice silently, while an out-of-range one is
    // logged first. A number in range whose entry has no model still throws from SetSkin.
    if (const std::optional<int> stored = game::SaveStores::Of(services()).scrambled.TryLoad<int>("skin")) {
        if (*stored >= 0 && *stored < static_cast<int>(skins.size())) {
            SetSkin(*stored);
            return;
        }
        services().log.Warning("PlayerSkin on '" + gameObject().Path() + "': the stored skin " +
                               std::to_string(*stored) + " is not one of the " +
                               std::to_string(skins.size()) + " skins; choosing one at random");
    }
    RandomResetSkin();
}

void PlayerSkin::OnDestroy() {
    for (const auto& model : models_)
        if (model) scene().Destroy(*model);
}

void PlayerSkin::RandomResetSkin() {
    // Relies on Range excluding its upper bound: with 3 skins the call is Range(0, 3), and a
    // result of 3 would make SetSkin throw.
    if (!skins.empty()) SetSkin(services().random.Range(0, static_cast<int>(skins.size())));
}

void PlayerSkin::SetSkin(int skin) {
    if (skin < 0 || skin >= static_cast<int>(skins.size()) || !skins[static_cast<std::size_t>(skin)].model)
        throw std::runtime_error("PlayerSkin on '" + gameObject().Path() + "' has no skin " +
                                 std::to_string(skin));
    const Skin& chosen = skins[static_cast<std::size_t>(skin)];
    engine::GameObject& model = scene().Instantiate(*chosen.model, transform().Position(),
                                                    engine::EulerToQuat(chosen.model->root.rotation));
    // Recorded before the SkinModel check below can throw, so that OnDestroy also removes a model
    // that fails it.
    models_.emplace_back(&model);
    currentSkin = Skin{chosen.model, chosen.index, chosen.icon};
    game::SaveStore& saves = game::SaveStores::Of(services()).scrambled;
    saves.TrySave("skin", skin);
    saves.TrySave("PlayCount", skinPlayCount);
    auto* shape = model.GetComponent<SkinModel>();
    if (!shape)
        throw std::runtime_error("skin " + std::to_string(skin) + "'s model has no SkinModel on its root");
    if (center) {
        // The armature must be replaced before SetBones runs, because SetBones reads the bones
        // from it.
        center->armature = shape->armature;
        if (auto* hold = center->GetComponent<engine::FixedJoint>())
            hold->SetConnectedBody(shape->centerBone.get());
        center->SetBones();
    }
    auto* own = GetComponent<engine::MeshRenderer>();
    // If the renderer, the toy's mesh or the material is missing, the ball's own mesh stays
    // visible.
    if (own && shape->mesh && own->material()) {
        shape->mesh->SetSharedMaterial(own->material());
        own->SetEnabled(false);  // the toy is the ball's look now; its material still carries the colour
    }
}

void PlayerSkin::AddCounter(int plays) {
    skinPlayCount = game::SaturatingAdd(skinPlayCount, plays);
    game::SaveStores::Of(services()).scrambled.TrySave("PlayCount", skinPlayCount);
}

void PlayerSkin::Describe(engine::TypeBuilder<PlayerSkin>& t) {
    t.Field("skins", &PlayerSkin::skins)
        .Field("center", &PlayerSkin::center)
        .Operation("SetSkin", &PlayerSkin::SetSkin)
        .Operation("AddCounter", &PlayerSkin::AddCounter);
}
