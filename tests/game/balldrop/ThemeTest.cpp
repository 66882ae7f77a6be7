// Colours written as hex, the three themes, and a theme painting the ball-drop scene.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/balldrop/ColorChanger.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/HexColor.h"
#include "tests/support/GameHost.h"

using ColorSettings::ColorPresets;
using ColorSettings::HexColor;
using engine::Color;

namespace {

// Number signs at either end are dropped and case does not matter. Of eight digits the last two
// are ignored, so "#00FFBD80" still has an alpha of 1. The blue part is BD, which is 11 * 16 + 13
// = 189.
TEST(Theme, HexColoursReadSixDigitsBetweenNumberSigns) {
    const Color expected{0.0f, 1.0f, 189.0f / 255.0f, 1.0f};
    for (const char* text : {"#00FFBD", "#00ffbd", "##00FFBD", "00FFBD#", "#00FFBD80"})
        EXPECT_TRUE(HexColor(text)._color == expected) << text;
    // Too few digits, none at all, a letter outside the hex range and a space among the digits
    // must each throw from the constructor. The last two have six characters after the sign, so
    // counting them is not enough.
    for (const char* bad : {"#00FF", "", "#", "#00GGBD", "#0 FFBD"})
        EXPECT_THROW(HexColor{bad}, std::invalid_argument) << bad;
}

// The first theme gives the ball a colour of its own. The other two use one colour for the ball,
// the rings and the first interface colour, so an edit to one of these three values in a preset
// must be made to all of them.
TEST(Theme, TheThemesShareOrSeparateTheBallAndRingColours) {
    const auto& p = ColorPresets::presets();
    EXPECT_TRUE(p[0].player == (Color{0, 1, 1, 1}));
    EXPECT_FALSE(p[0].player == p[0].Toruses);
    for (int k : {1, 2}) {
        EXPECT_TRUE(p[static_cast<std::size_t>(k)].player == p[static_cast<std::size_t>(k)].Toruses) << k;
        EXPECT_TRUE(p[static_cast<std::size_t>(k)].player == p[static_cast<std::size_t>(k)].interface1) << k;
    }
    EXPECT_TRUE(p[1].background == (Color{1.0f, 205.0f / 255.0f, 163.0f / 255.0f, 1.0f}));
}

// The changer's fields point to the four images and the cylinder but not to the ball or the
// camera, which carry the tags Player and MainCamera instead. Ball and cylinder name the same
// material asset, yet they are checked against different theme colours, so painting one must not
// repaint the other.
const char* kThemedScene = R"({"objects": [
  {"name": "LevelManager", "components": [{"type": "GameSettings"},
    {"type": "DropTower.ColorChanger", "fields": {"background": {"ref": "Canvas/Back", "component": "Image"},
      "firstRound": {"ref": "Canvas/First", "component": "Image"}, "secondRound": {"ref": "Canvas/Second", "component": "Image"},
      "fillLine": {"ref": "Canvas/Fill", "component": "Image"}, "cylinder": {"ref": "Cylinder", "component": "MeshRenderer"}}}]},
  {"name": "Ball", "tag": "Player", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/plain.json"}]}}]},
  {"name": "Cylinder", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/plain.json"}]}}]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "First", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Second", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
]})";

TEST(Theme, EachLoadPaintsTheSceneWithOneOfTheThemes) {
    engine::test::GameHost h;
    engine::InstallRendering(h.host.host(), engine::RenderMode::Null);  // material assets load
    h.host.WriteContent("materials/plain.json", R"({"shader": "unlit", "color": [1, 1, 1, 1]})");
    bool seen[3] = {false, false, false};
    // With an even, independent pick, the chance that 40 loads miss one of the three themes is
    // about 3 * (2/3)^40, less than one in a million. No frame is stepped inside the loop, so the
    // painting has to be finished when the load returns.
    for (int load = 0; load < 40; ++load) {
        h.host.LoadSceneJson(kThemedScene);
        // Fetched again after every load, because the reference belongs to a component of the
        // scene just loaded.
        const auto& chosen = h.host.Get<DropTower::ColorChanger>("LevelManager").colors;
        const auto& presets = ColorPresets::presets();
        // The theme is recognised by its background and second interface colour together. No match
        // leaves -1, and the assertion below stops the test before that could index the array.
        int k = -1;
        for (int i = 0; i < 3; ++i)
            if (presets[static_cast<std::size_t>(i)].background == chosen.background &&
                presets[static_cast<std::size_t>(i)].interface2 == chosen.interface2)
                k = i;
        ASSERT_GE(k, 0) << "not one of the themes";
        seen[k] = true;
        // The settings component must hold the same theme as the changer, since both sit on one
        // object and other code may read either.
        EXPECT_TRUE(h.host.Get<GameSettings>("LevelManager").colors.Toruses == chosen.Toruses);
        EXPECT_TRUE(h.host.Get<engine::MeshRenderer>("Ball").material()->GetColor() == chosen.player);
        EXPECT_TRUE(h.host.Get<engine::MeshRenderer>("Cylinder").material()->GetColor() == chosen.background);
        EXPECT_TRUE(h.host.Get<engine::Camera>("Main Camera").backgroundColor == chosen.background);
        for (const char* image : {"Canvas/First", "Canvas/Second", "Canvas/Fill"})
            EXPECT_TRUE(h.host.Get<engine::Image>(image).GetColor() == chosen.interface1) << image;
        // The back image alone takes the second interface colour; the two round images and the
        // fill line take the first.
        EXPECT_TRUE(h.host.Get<engine::Image>("Canvas/Back").GetColor() == chosen.interface2);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "40 loads should show every theme";
}

}  // namespace
