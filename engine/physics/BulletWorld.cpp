#include "engine/physics/BulletWorld.h"

namespace engine {

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Only awake objects' bounds are recomputed each step; statics sleep and refresh theirs when moved.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::Bounds(btVector3& min, btVector3& max) const {
    broadphase_->getBroadphaseAabb(min, max);
}

}  // namespace engine
