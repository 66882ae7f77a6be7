/*
 * Moves one clip along on an object. Start applies the pose at time 0 but fires nothing, so events
 * at time 0 wait for the first Advance, which moves the time, applies the curves and then fires
 * the events that are due. An event can call back into Start, so generation_ counts the starts,
 * and code that runs after an event compares it to learn whether the clip it was working on has
 * been replaced.
 */
#include "engine/render/ClipPlayback.h"

#include <algorithm>

#include "engine/render/ColorTarget.h"
#include "engine/render/RuntimeContext.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, GameObject& root) {
    clip_ = std::move(clip);
    root_ = &root;
    ++generation_;
    time_ = 0.0f;
    nextEvent_ = 0;
    if (clip_) Apply();
}

static ColorTarget* FindColorTarget(GameObject& o) {
    for (const auto& c : o.Components())
        if (auto* t = dynamic_cast<ColorTarget*>(c.get())) return t;
    return nullptr;
}

static void ApplyColor(GameObject& o, const Vec4& v, bool alphaOnly) {
    ColorTarget* t = FindColorTarget(o);
    if (!t) return;
    // The present colour is read first so that an alpha curve, whose value sits in x, can keep r,
    // g and b.
    Color c = t->AnimatedColor();
    if (alphaOnly)
        c.a = v.x;
    else
        c = {v.x, v.y, v.z, v.w};
    t->SetAnimatedColor(c);
}

static void ApplyCurve(GameObject& o, const ClipCurve& curve, float time) {
    const Vec4 v = curve.Sample(time);
    Transform& t = o.transform();
    switch (curve.property) {
        case ClipProperty::LocalPosition:
            t.SetLocalPosition(Vec3(v));
            break;
        case ClipProperty::LocalScale:
            t.SetLocalScale(Vec3(v));
            break;
        case ClipProperty::LocalEulerAngles:
            t.SetLocalEulerAngles(Vec3(v));
            break;
        case ClipProperty::Color:
            ApplyColor(o, v, false);
            break;
        case ClipProperty::Alpha:
            ApplyColor(o, v, true);
            break;
        case ClipProperty::Active:
            // Interpolated values switch at the middle: from 1 at 0 s to 0 at 1 s, the object
            // turns inactive at 0.5 s.
            o.SetActive(v.x > 0.5f);
            break;
    }
}

void ClipPlayback::Apply() {
    GameObject* root = root_.get();
    if (!root) return;
    for (const ClipCurve& curve : clip_->curves) {
        GameObject* target = root;
        if (!curve.path.empty()) {
            // The path is looked up at each pose, and a curve whose object is not found is skipped
            // while the others still apply.
            Transform* t = root->transform().Find(curve.path);
            target = t ? &t->gameObject() : nullptr;
        }
        if (target) ApplyCurve(*target, curve, time_);
    }
}

void ClipPlayback::FireEventsUpTo(float time) {
    const auto clip = clip_;  // an event may start another clip on this playback: then stop firing
    const unsigned generation = generation_;
    while (generation_ == generation && nextEvent_ < clip->events.size() &&
           clip->events[nextEvent_].time <= time) {
        // The index moves on before the call, so an event that throws is not fired again by the
        // next Advance.
        const ClipEvent& e = clip->events[nextEvent_++];
        if (GameObject* root = root_.get()) CallOnObject(*root, e.component, e.call, e.args);
    }
}

bool ClipPlayback::Advance(float seconds) {
    if (!clip_) return false;
    const unsigned generation = generation_;
    // Held at the length so the last pose is exact: 0.45 + 0.1 in a clip of 0.5 s gives 0.5.
    time_ = std::min(time_ + seconds, clip_->length);
    Apply();
    // Decided before the events fire, because one that starts another clip resets time_ and
    // replaces clip_.
    const bool ended = time_ >= clip_->length;
    FireEventsUpTo(time_);
    if (ended && generation_ == generation) clip_.reset();
    return ended;
}

}  // namespace engine
