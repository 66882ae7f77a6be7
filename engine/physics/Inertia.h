#pragma once
// The inertia of a rigid body made of several collider shapes.
#include <LinearMath/btVector3.h>

class btCompoundShape;

namespace engine {

// About the compound's origin (the body's centre of mass, the object's origin), principal axes taken as
// the object's. The children share `mass` by the volume of their boxes; a triangle-mesh child, which
// Bullet gives no inertia, counts as its box. Bullet's own estimate would take the whole compound's box.
btVector3 CompoundInertia(const btCompoundShape& compound, btScalar mass);

}  // namespace engine
