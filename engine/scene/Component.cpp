/*
 * Gives a component access to its object, scene, services and type, and passes enabling and
 * routines on to the scene. The object and type pointers start null and are not set here; apart
 * from Matches, which allows for a missing type, these methods need them in place.
 */
#include "engine/scene/Component.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Services& Component::services() const { return gameObject_->scene().services(); }
const std::string& Component::TypeName() const { return type_->name; }

bool Component::Matches(const ComponentQuery& query) const {
    return type_ ? type_->Matches(query, *this) : query.test(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Changed before the scene is told, so steps run from that call see the new state.
    enabled_ = enabled;
    scene().OnComponentEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state counts: a disabled component on an active object can still start a
    // routine.
    if (!gameObject_->ActiveInHierarchy())
        throw std::logic_error("a routine cannot start on '" + gameObject_->Path() + "': the object is inactive");
    Services& s = services();
    return scene().Routines().Start(*this, std::move(routine), s.clock.Time(), s.clock.FrameCount());
}

void Component::StopRoutine(RoutineHandle handle) { scene().Routines().Stop(handle); }
void Component::StopAllRoutines() { scene().Routines().StopAll(*this); }

// By default the destination is left untouched.
void Component::OnRenderImage(RenderTexture&, RenderTexture&) {}

}  // namespace engine
