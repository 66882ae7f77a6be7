#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "game/orders/NoteNullOrder.h"
#include "game/orders/NoteOrder.h"
#include "game/orders/ReloadOrders.h"
#include "game/state/Settings.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {

// Orders for toys 0..11 at their catalogue positions; three notes tagged "Order" and one fixed note.
std::string NotesScene(bool withReset = false) {
    std::string orders, refs;
    // The price is 100 plus the index, so a label tells which toy was drawn. The references are
    // listed in the same order, which puts toy k at place k of the catalogue.
    for (int k = 0; k < 12; ++k) {
        orders += std::string(k ? "," : "") + R"({"name": "O)" + std::to_string(k) +
                  R"(", "components": [{"type": "Order", "fields": {"price": )" + std::to_string(100 + k) +
                  R"(, "toyIndex": )" + std::to_string(k) + R"(, "model": {"template": "templates/Toy.json"}}}]})";
        refs += std::string(k ? "," : "") + R"({"ref": "Orders/O)" + std::to_string(k) + R"("})";
    }
    // Each note's price refers to its own child label by path, so notes differ only in name and
    // type.
    auto note = [](const std::string& name, const std::string& type) {
        return R"({"name": ")" + name + R"(", "tag": "Order", "components": [{"type": ")" + type +
               R"(", "fields": {"price": {"ref": ")" + name + R"(/Label"}}}], "children": [{"name": "Label", "components": [{"type": "TextMesh"}]}]})";
    };
    return R"({"objects": [
      {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}], "orders": [)" + refs +
           R"(]}}, {"type": "TextureController"}]},
      {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
      {"name": "ModelPosition"},
      {"name": "Orders", "children": [)" + orders + R"(]},)" +
           note("NoteA", "NoteOrder") + "," + note("NoteB", "NoteOrder") + "," + note("NoteC", "NoteOrder") + R"(,
      {"name": "Fixed", "components": [{"type": "NoteNullOrder", "fields": {"order": {"ref": "Orders/O3"}}}]})" +
           (withReset ? R"(, {"name": "Reset", "components": [{"type": "ReloadOrders"}]})" : "") + "]}";
}

void WriteToy(GameHost& h) {
    h.host.WriteContent("templates/Toy.json", R"({"name": "Toy", "children": [{"name": "default", "tag": "Paintable"}]})");
}

// Reads what the note saved, by the note's name, not what it holds in memory.
int StoredIndex(GameHost& h, const std::string& note) {
    return h.Plain().LoadObject<int>(note);
}

}  // namespace

TEST(Notes, FirstStartDrawsOwnedToysAndStoresThem) {
    // Several seeds, because a single lucky draw could hide one outside the owned toys.
    for (int seed = 1; seed <= 5; ++seed) {
        GameHost h;
        // Seeded before loading, since the first draw takes place while the scene loads.
        h.host.services().random.Seed(static_cast<std::uint64_t>(seed));
        WriteToy(h);
        h.host.LoadSceneJson(NotesScene());
        for (const char* n : {"NoteA", "NoteB", "NoteC"}) {
            const int k = StoredIndex(h, n);
            // Nothing was saved beforehand, so 7, 8 and 9 are the toys a new player owns.
            EXPECT_TRUE(k == 7 || k == 8 || k == 9) << n << " drew " << k;
            EXPECT_EQ(h.host.Get<NoteOrder>(n).CurrentNoteOrder()->toyIndex, k);
            EXPECT_EQ(h.host.Object(std::string(n) + "/Label").GetComponent<engine::TextMesh>()->Text(),
                      "0 - " + std::to_string(100 + k));
        }
    }
}

TEST(Notes, OwnershipIsPresenceAndANewToyCanBeDrawn) {
    GameHost h;
    WriteToy(h);
    // The catalogue ends at toy 11, so this entry must neither be drawn nor upset the draw.
    h.Plain().SaveObject("Toy12", false);  // no order has toy 12: changes nothing
    h.Plain().SaveObject("Toy4", false);   // owned although false
    h.host.LoadSceneJson(NotesScene());
    auto& note = h.host.Get<NoteOrder>("NoteA");
    bool sawFour = false;
    // Draws until toy 4 turns up, with a cap so that a failure ends the loop. The assertion inside
    // stops at the first toy that is not owned.
    for (int i = 0; i < 200 && !sawFour; ++i) {
        note.StartNewOrder();
        const int k = note.CurrentNoteOrder()->toyIndex;
        ASSERT_TRUE(k == 4 || k == 7 || k == 8 || k == 9) << k;
        sawFour = k == 4;
    }
    EXPECT_TRUE(sawFour);
}

TEST(Notes, TakingAnOrderPlacesTheToyAndDrawsTheNext) {
    GameHost h;
    WriteToy(h);
    h.host.LoadSceneJson(NotesScene());
    auto& note = h.host.Get<NoteOrder>("NoteB");
    // Kept before the call, because taking the order makes the note draw another straight away.
    Order* taken = note.CurrentNoteOrder();
    note.SetCurrentOrder();
    Settings& s = h.host.Get<Settings>("Settings");
    EXPECT_EQ(s.GetCurrentOrder(), taken);
    EXPECT_EQ(s.defaultTexture, taken->emptyTexture);
    EXPECT_EQ(h.host.Object("ModelPosition").transform().ChildCount(), 1);
    // The new draw may be the same toy again, so the test compares the stored index with the
    // note's order and does not demand a change.
    EXPECT_EQ(StoredIndex(h, "NoteB"), note.CurrentNoteOrder()->toyIndex);
    // The fixed note never draws.
    auto& fixed = h.host.Get<NoteNullOrder>("Fixed");
    // The fixed note hands over order 3 and still holds it afterwards; no new draw replaces it.
    fixed.SetCurrentOrder();
    EXPECT_EQ(s.GetCurrentOrder()->toyIndex, 3);
    EXPECT_EQ(fixed.order->toyIndex, 3);
    EXPECT_EQ(h.host.Object("ModelPosition").transform().ChildCount(), 2);
}

TEST(Notes, AStoredOrderComesBackAndABadIndexDrawsAnew) {
    GameHost h;
    WriteToy(h);
    h.Plain().SaveObject("NoteA", 8);
    // 57 lies outside the twelve orders. The note must replace it by a fresh draw and save that,
    // otherwise the bad index would come back at the next start.
    h.Plain().SaveObject("NoteB", 57);
    h.host.LoadSceneJson(NotesScene());
    EXPECT_EQ(h.host.Get<NoteOrder>("NoteA").CurrentNoteOrder()->toyIndex, 8);
    const int b = StoredIndex(h, "NoteB");
    EXPECT_TRUE(b >= 7 && b <= 9);
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Warning, "which the catalogue no longer has"));
}

TEST(Notes, NoDrawableOrderLeavesAnEmptyNote) {
    GameHost h;
    WriteToy(h);
    h.host.LoadSceneJson(NotesScene());
    // A catalogue without the owned toys: every draw fails.
    Settings& s = h.host.Get<Settings>("Settings");
    // Keeps toys 0 to 2, none of them owned, so there is no candidate left for a draw.
    s.orders.resize(3);
    auto& note = h.host.Get<NoteOrder>("NoteC");
    note.StartNewOrder();
    EXPECT_EQ(note.CurrentNoteOrder(), nullptr);
    EXPECT_EQ(h.host.Object("NoteC/Label").GetComponent<engine::TextMesh>()->Text(), "");
    // With no order the note holds null, and taking it must be harmless.
    EXPECT_NO_THROW(note.SetCurrentOrder());
}

TEST(Notes, ResetRedrawsEveryNoteAndExistsOnlyWithVideos) {
    {
        GameHost h;
        WriteToy(h);
        h.host.LoadSceneJson(NotesScene(true));
        ASSERT_TRUE(h.Drain());
        h.Data().Delete("NoteA.dat");
        h.host.Get<ReloadOrders>("Reset").ResetOrders();
        ASSERT_TRUE(h.Drain());
        EXPECT_TRUE(h.Data().Exists("NoteA.dat"));
        h.host.Step();
        EXPECT_NE(h.host.scene().Find("Reset"), nullptr);
    }
    GameHost off("en", engine::AdsMode::Off);
    WriteToy(off);
    off.host.LoadSceneJson(NotesScene(true));
    off.host.Step(2);
    EXPECT_EQ(off.host.scene().Find("Reset"), nullptr);
}
