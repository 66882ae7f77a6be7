/*
 * Binds each workshop component type to the text name it is registered under. The template
 * argument picks the C++ class and the string is independent of it, so renaming a class does not
 * change its registered name, while changing a string breaks scene data that still uses the old
 * one. A new workshop component needs its own line here to be registered with the others.
 */
#include "game/workshop/WorkshopTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/workshop/Buttons.h"
#include "game/workshop/Buttons3d.h"
#include "game/workshop/ChoiceMark.h"
#include "game/workshop/ClickEffect.h"
#include "game/workshop/ClickScript.h"
#include "game/workshop/ColorCell.h"
#include "game/workshop/ColorChanger.h"
#include "game/workshop/EnableObject.h"
#include "game/workshop/PalleteBox.h"
#include "game/workshop/PalleteToChoose.h"
#include "game/workshop/TextureController.h"
#include "game/workshop/TutorialGoal.h"
#include "game/workshop/newTouchPainter.h"

namespace game {

void RegisterWorkshopTypes(engine::TypeRegistry& r) {
    r.RegisterDescribed<TextureController>("TextureController");
    r.RegisterDescribed<newTouchPainter>("newTouchPainter");
    r.RegisterDescribed<ColorCell>("ColorCell");
    r.RegisterDescribed<PalleteToChoose>("PalleteToChoose");
    r.RegisterDescribed<PalleteBox>("PalleteBox");
    r.RegisterDescribed<Buttons>("Buttons");
    // The class lives in the Painter namespace, and its registered name writes that with a dot
    // instead of the C++ double colon.
    r.RegisterDescribed<Painter::ColorChanger>("Painter.ColorChanger");
    r.RegisterDescribed<Buttons3d>("Buttons3d");
    r.RegisterDescribed<ClickEffect>("ClickEffect");
    r.RegisterDescribed<EnableObject>("EnableObject");
    r.RegisterDescribed<ClickScript>("ClickScript");
    r.RegisterDescribed<TutorialGoal>("TutorialGoal");
    r.RegisterDescribed<ChoiceMark>("ChoiceMark");
}

}  // namespace game
