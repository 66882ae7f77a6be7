#include "game/workshop/WorkshopTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/workshop/Buttons.h"
#include "game/workshop/Buttons3d.h"
#include "game/workshop/ClickEffect.h"
#include "game/workshop/ClickScript.h"
#include "game/workshop/ColorCell.h"
#include "game/workshop/ColorChanger.h"
#include "game/workshop/EnableObject.h"
#include "game/workshop/PalleteBox.h"
#include "game/workshop/PalleteToChoose.h"
#include "game/workshop/TextureController.h"
#include "game/workshop/newTouchPainter.h"

namespace game {

template <class T>
static void Add(engine::TypeRegistry& r, const char* name) {
    auto b = r.Register<T>(name);
    T::Describe(b);
}

void RegisterWorkshopTypes(engine::TypeRegistry& r) {
    Add<TextureController>(r, "TextureController");
    Add<newTouchPainter>(r, "newTouchPainter");
    Add<ColorCell>(r, "ColorCell");
    Add<PalleteToChoose>(r, "PalleteToChoose");
    Add<PalleteBox>(r, "PalleteBox");
    Add<Buttons>(r, "Buttons");
    Add<Painter::ColorChanger>(r, "Painter.ColorChanger");
    Add<Buttons3d>(r, "Buttons3d");
    Add<ClickEffect>(r, "ClickEffect");
    Add<EnableObject>(r, "EnableObject");
    Add<ClickScript>(r, "ClickScript");
}

}  // namespace game
