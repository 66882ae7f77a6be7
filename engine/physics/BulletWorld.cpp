#include "engine/physics/BulletWorld.h"

namespace engine {

// Bullet's pools of contact manifolds and collision algorithms: its default of 4,096 each is some 4 MB
// written through when the world is made (3 ms of every start-up). The game's busiest moment (a ring's
// sixty pieces tumbling) needs a few hundred; beyond the pools Bullet takes memory from the heap, with
// the same results.
static btDefaultCollisionConstructionInfo Pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(Pools())),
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
