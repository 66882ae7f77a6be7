#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/state/Settings.h"
#include "game/workshop/Buttons3d.h"
#include "game/workshop/ColorCell.h"
#include "game/workshop/PalleteBox.h"
#include "game/workshop/PalleteToChoose.h"
#include "game/workshop/newTouchPainter.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {
// Box and Choice have different indices, 4 and 5, so buying from the one does not affect the other
// until a test makes them equal. The cell starts inactive so that a test can decide when it comes
// to life.
const char* kScene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P0"}, {"ref": "P1"}]}}]},
  {"name": "P0", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1], [0, 1, 0, 1]]}}]},
  {"name": "P1", "components": [{"type": "Pallete", "fields": {"colors": [[0, 0, 1, 1], [1, 1, 0, 1]]}}]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "newTouchPainter"}]},
  {"name": "Box", "components": [{"type": "PalleteBox", "fields": {"palleteIndex": 4}}]},
  {"name": "Choice", "components": [{"type": "Buttons3d"}, {"type": "PalleteToChoose", "fields": {"palleteIndex": 5}}]},
  {"name": "Cell", "active": false, "components": [{"type": "MeshRenderer"}, {"type": "ColorCell", "fields": {"index": 1}}]}
]})";
}  // namespace

TEST(Palettes, BuyingTakesThePriceAndRaisesIt) {
    struct Case {
        int coins, cost;
        bool owned;
        int coinsAfter, costAfter;
        bool boxShown;
    };
    const Case cases[] = {{120, 100, false, 20, 150, true}, {40, 50, false, 40, 50, true}, {200, 50, true, 200, 50, false},
                          {50, 50, false, 0, 100, true}};
    for (const Case& c : cases) {
        GameHost h;
        h.host.LoadSceneJson(kScene);
        h.host.Step();
        Settings& s = h.host.Get<Settings>("Settings");
        s.coins = c.coins;
        s.palleteCost = c.cost;
        if (c.owned) h.Plain().SaveObject("Pallete4", true);
        h.Log().Clear();
        h.host.Get<PalleteBox>("Box").BuyPallete();
        EXPECT_EQ(s.coins, c.coinsAfter) << c.coins;
        EXPECT_EQ(s.palleteCost, c.costAfter) << c.coins;
        EXPECT_EQ(h.host.Object("Box").ActiveSelf(), c.boxShown) << c.coins;
        if (c.coins < c.cost) {
            EXPECT_TRUE(h.Log().Lines().empty());
        }
        if (!c.owned && c.coins >= c.cost) {
            ASSERT_TRUE(h.Drain());
            EXPECT_TRUE(h.Data().Exists("Pallete4.dat"));
            EXPECT_EQ(h.Plain().LoadObject<int>("coins"), c.coinsAfter);
        }
    }
}

TEST(Palettes, OwnedBoxesAndUnownedChoicesHideAtStart) {
    GameHost h;
    // Saved before the load this time, so that hiding is decided at start: palette 4 is owned,
    // which hides the box, and 5 is not, which hides the choice.
    h.Plain().SaveObject("Pallete4", true);
    h.host.LoadSceneJson(kScene);
    h.host.Step();
    EXPECT_FALSE(h.host.Object("Box").ActiveSelf());
    EXPECT_FALSE(h.host.Object("Choice").ActiveSelf());
    EXPECT_FALSE(h.host.Object("Choice").GetComponent<Buttons3d>()->Enabled());
}

// A box's event list runs BuyPallete and then the choice's ShowIfOwned: the choice appears only when the
// purchase went through.
TEST(Palettes, AChoiceAppearsInTheSceneOnlyWhenItsPaletteWasBought) {
    GameHost h;
    h.host.LoadSceneJson(kScene);
    h.host.Step();
    Settings& s = h.host.Get<Settings>("Settings");
    auto& box = h.host.Get<PalleteBox>("Box");
    // The box now sells the palette that the choice waits for.
    box.palleteIndex = 5;
    auto& choice = h.host.Get<PalleteToChoose>("Choice");
    s.coins = 40;  // short of the price of 50
    box.BuyPallete();
    // A refused purchase saves no ownership, so the choice stays hidden. The call works through
    // the reference although the object is already inactive.
    choice.ShowIfOwned();
    EXPECT_FALSE(h.host.Object("Choice").ActiveSelf());
    s.coins = 60;
    box.BuyPallete();
    choice.ShowIfOwned();
    EXPECT_TRUE(h.host.Object("Choice").ActiveSelf());
    EXPECT_TRUE(h.host.Object("Choice").GetComponent<Buttons3d>()->Enabled());
    // 60 - 50 = 10: only the second attempt was charged.
    EXPECT_EQ(s.coins, 10);
}

TEST(Palettes, CellsTakeTheCurrentPaletteWhenCreatedAndHandItToThePainter) {
    GameHost h;
    h.host.LoadSceneJson(kScene);
    h.host.Step();
    auto& painter = h.host.Get<newTouchPainter>("Main Camera");
    EXPECT_TRUE(painter.color == (engine::Color{1, 0, 0, 1}));  // colour 0 of palette 0 at start
    Settings& s = h.host.Get<Settings>("Settings");
    // The palette has to change before the cell is activated, because the cell takes its colour at
    // that moment: entry 1 of P1, yellow.
    s.SetCurentPallete(h.host.Object("P1").GetComponent<Pallete>());
    // The scene gives the cell's renderer no material, and the cell needs one to show its colour
    // on.
    h.host.Get<engine::MeshRenderer>("Cell").SetSharedMaterial(std::make_shared<engine::Material>());
    h.host.Object("Cell").SetActive(true);
    auto& cell = h.host.Get<ColorCell>("Cell");
    EXPECT_TRUE(cell.color == (engine::Color{1, 1, 0, 1}));
    EXPECT_TRUE(h.host.Get<engine::MeshRenderer>("Cell").material()->GetColor() == cell.color);
    s.SetCurentPallete(h.host.Object("P0").GetComponent<Pallete>());
    cell.OnMouseDown();  // a cell made before the change keeps its colour
    EXPECT_TRUE(painter.color == (engine::Color{1, 1, 0, 1}));
}
