/*
 * Enters the camera components in the type registry, each under the name given as a string. One
 * template helper registers the class and then hands the builder to the class's own static
 * Describe, so the lists of fields and operations stay with the classes.
 */
#include "game/camera/CameraTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/camera/CamCollision.h"
#include "game/camera/CamController.h"
#include "game/camera/HeightControll.h"
#include "game/camera/HudAnchor.h"
#include "game/camera/HudLayout.h"
#include "game/camera/OrderNotepad.h"
#include "game/camera/PhotoNote.h"
#include "game/camera/PushObject.h"
#include "game/camera/RotateAndDestroy.h"
#include "game/camera/RotationEnabler.h"
#include "game/camera/Zooming.h"

namespace game {

// T needs a static Describe that accepts the builder from Register<T>. A class with nothing to
// expose still has to declare an empty one, as RotateAndDestroy does.
template <class T>
static void AddCameraType(engine::TypeRegistry& r, const char* name) {
    auto b = r.Register<T>(name);
    T::Describe(b);
}

void RegisterCameraTypes(engine::TypeRegistry& r) {
    AddCameraType<CamController>(r, "CamController");
    AddCameraType<CamCollision>(r, "CamCollision");
    AddCameraType<Zooming>(r, "Zooming");
    AddCameraType<HeightControll>(r, "HeightControll");
    AddCameraType<RotationEnabler>(r, "RotationEnabler");
    AddCameraType<PhotoNote>(r, "PhotoNote");
    AddCameraType<RotateAndDestroy>(r, "RotateAndDestroy");
    AddCameraType<PushObject>(r, "PushObject");
    AddCameraType<HudLayout>(r, "HudLayout");
    AddCameraType<HudAnchor>(r, "HudAnchor");
    AddCameraType<OrderNotepad>(r, "OrderNotepad");
}

}  // namespace game
