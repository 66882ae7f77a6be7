#include "engine/physics/Inertia.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <vector>

namespace engine {

namespace {

// (y² + z², x² + z², x² + y²): the squared distances of v from the three axes.
btVector3 SquaresAcross(const btVector3& v) {
    return {v.y() * v.y() + v.z() * v.z(), v.x() * v.x() + v.z() * v.z(), v.x() * v.x() + v.y() * v.y()};
}

btVector3 Extents(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    return hi - lo;
}

btVector3 OwnInertia(const btCollisionShape& shape, btScalar mass) {
    if (shape.isConcave()) return SquaresAcross(Extents(shape)) * (mass / 12);  // a solid box
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

}  // namespace

btVector3 CompoundInertia(const btCompoundShape& compound, btScalar mass) {
    const int n = compound.getNumChildShapes();
    std::vector<btScalar> volume;
    btScalar total = 0;
    for (int i = 0; i < n; ++i) {
        const btVector3 e = Extents(*compound.getChildShape(i));
        volume.push_back(e.x() * e.y() * e.z());
        total += volume.back();
    }
    btVector3 inertia(0, 0, 0);
    for (int i = 0; i < n; ++i) {
        const btScalar share = total > 0 ? mass * volume[static_cast<std::size_t>(i)] / total : mass / n;
        // Parallel axes: the child's own inertia plus its share carried at its offset.
        inertia += OwnInertia(*compound.getChildShape(i), share) +
                   SquaresAcross(compound.getChildTransform(i).getOrigin()) * share;
    }
    return inertia;
}

}  // namespace engine
