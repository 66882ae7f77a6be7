/*
 * Registers a joint with the physics world while it is enabled and takes it out on disable or
 * destruction.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Services.h"

namespace engine {

Joint::~Joint() {
    if (world_) world_->Remove(*this);
}

void Joint::OnEnable() {
    world_ = services().Find<PhysicsWorld>();
    if (world_) world_->Add(*this);
}

void Joint::OnDisable() {
    if (world_) world_->Remove(*this);
    world_ = nullptr;
}

}  // namespace engine
