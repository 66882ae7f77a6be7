#include "engine/render/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void FieldCodec<AnimatorFlag>::Load(AnimatorFlag& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("name")) ThrowFieldType("a flag {\"name\": ..., \"onTrue\": ...}", j);
    // An unknown key is refused, so a misspelt "onTrue" fails the load instead of leaving the flag
    // without a clip.
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "value" && key != "onTrue" && key != "onFalse" && key != "onEnd")
            throw FieldError("animator flag has an unknown key \"" + key + "\"");
    // Filled as a local and moved into v at the end: a field that throws leaves v as it was, and
    // absent keys keep their defaults.
    AnimatorFlag f;
    FieldCodec<std::string>::Load(f.name, j.at("name"), ctx);
    if (j.contains("value")) FieldCodec<bool>::Load(f.value, j.at("value"), ctx);
    if (j.contains("onTrue")) FieldCodec<std::shared_ptr<AnimationClip>>::Load(f.onTrue, j.at("onTrue"), ctx);
    if (j.contains("onFalse"))
        FieldCodec<std::shared_ptr<AnimationClip>>::Load(f.onFalse, j.at("onFalse"), ctx);
    if (j.contains("onEnd")) FieldCodec<EventList>::Load(f.onEnd, j.at("onEnd"), ctx);
    v = std::move(f);
}

void FieldCodec<AnimatorFlag>::Save(const AnimatorFlag& v, nlohmann::json& out) {
    out = {{"name", v.name}, {"value", v.value}};
    FieldCodec<std::shared_ptr<AnimationClip>>::Save(v.onTrue, out["onTrue"]);
    FieldCodec<std::shared_ptr<AnimationClip>>::Save(v.onFalse, out["onFalse"]);
    FieldCodec<EventList>::Save(v.onEnd, out["onEnd"]);
}

AnimatorFlag* Animator::Find(std::string_view name) {
    for (auto& f : flags)
        if (f.name == name) return &f;
    return nullptr;
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& f : flags)
        if (f.name == name) return f.value;
    return false;
}

void Animator::SetBool(const std::string& name, bool value) {
    AnimatorFlag* f = Find(name);
    if (!f) {
        services().log.Warning("animator on '" + gameObject().Path() + "' has no flag '" + name + "'");
        return;
    }
    if (f->value == value) return;
    f->value = value;
    const auto& clip = value ? f->onTrue : f->onFalse;
    // The value is already stored here; with no clip for it, whatever is playing goes on and keeps
    // its own flag.
    if (!clip) return;
    playingFlag_ = name;
    playback_.Start(clip, gameObject());
}

void Animator::Play(std::shared_ptr<const AnimationClip> clip) {
    playingFlag_.clear();
    playback_.Start(std::move(clip), gameObject());
}

void Animator::Update() {
    if (!playback_.Playing()) return;
    // Copied before Advance, since a clip event may call SetBool or Play and change playingFlag_;
    // the end list must be that of the clip that ended.
    const std::string flag = playingFlag_;
    if (!playback_.Advance(services().clock.DeltaTime())) return;
    if (AnimatorFlag* f = flag.empty() ? nullptr : Find(flag)) f->onEnd.Invoke();
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("flags", &Animator::flags).Operation("SetBool", &Animator::SetBool);
}

}  // namespace engine
