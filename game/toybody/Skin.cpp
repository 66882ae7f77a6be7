#include "game/toybody/Skin.h"

#include <nlohmann/json.hpp>

void engine::FieldCodec<Skin>::Load(Skin& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("model"))
        ThrowFieldType("a skin {\"model\": {\"template\": ...}, \"index\": n}", j);
    // Without this check a misspelt "indx" would be ignored and the index would quietly stay 0.
    for (const auto& [key, value] : j.items())
        if (key != "model" && key != "index" && key != "icon")
            throw FieldError("skin has an unknown key \"" + key + "\"");
    Skin s;
    FieldCodec<std::shared_ptr<const Prefab>>::Load(s.model, j.at("model"), ctx);
    if (j.contains("index")) FieldCodec<int>::Load(s.index, j.at("index"), ctx);
    if (j.contains("icon")) FieldCodec<std::shared_ptr<Sprite>>::Load(s.icon, j.at("icon"), ctx);
    v = std::move(s);
}

void engine::FieldCodec<Skin>::Save(const Skin& v, nlohmann::json& out) {
    out = {{"index", v.index}};
    FieldCodec<std::shared_ptr<const Prefab>>::Save(v.model, out["model"]);
    FieldCodec<std::shared_ptr<Sprite>>::Save(v.icon, out["icon"]);
}
