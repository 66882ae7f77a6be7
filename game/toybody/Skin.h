#pragma once
// A skin for the ball: a toy model with a bone rig (a template whose root carries a SkinModel), its number
// and its picture. Scene data: {"model": {"template": ...}, "index": 3, "icon": {"asset": ...}}.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Prefab.h"

struct Skin {
    std::shared_ptr<const engine::Prefab> model;  // the template (PlayerSkin keeps the instance it made)
    int index = 0;
    std::shared_ptr<engine::Sprite> icon;
};

template <>
struct engine::FieldCodec<Skin> {
    static constexpr std::string_view TypeName() { return "Skin"; }
    static void Load(Skin& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const Skin& v, nlohmann::json& out);
};
