#pragma once
// Keeps the work on the workbench across runs, on the "Settings" object: the current order and how far it
// got (open, or paid with its grade), the painted texture of its toy on the bench, and the customer each
// order note shows. It all goes to one file of the profile folder, "workbench.sav" (BenchFile.h), and
// comes back at the next start of the workshop, or when the workshop scene is entered again.
//
// When it saves: at once when the order, its payment, the toy on the bench or a note's order or customer
// changes (taking an order, Done, Clear, a redraw of the notes); for paint, when the stroke ends (the
// pointer is let go) or, while it goes on, at least every `paintSaveSeconds`; when the window loses the
// focus (InstallBenchKeeping); and when the scene ends (a quit or a change of scene). A save copies the
// state and queues the file on the storage's save writer (engine/platform/SaveWriter.h), which encodes and
// writes it off the main thread after every save queued before it (the coins of a payout reach the device
// before the bench that shows the order paid); at the end of the scene and on the focus loss the writer is
// waited for.
//
// A file that cannot be used (damaged, cut, of another game or format version, a folder in its place, an
// order the catalogue no longer has, a texture of another size than the toy's) is moved aside to
// "workbench.sav.damaged-<time>", named in a warning, and the bench starts empty. When it cannot be moved
// aside, nothing is written over it for the rest of the run. A failed write is the storage's error line
// (once per cause) and the next save tries again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/state/BenchFile.h"

class Order;
class OrderNote;
class Settings;
namespace engine {
class Host;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

class BenchKeeper : public engine::Component {
public:
    float paintSaveSeconds = 2.0f;  // real seconds between saves of paint while a stroke goes on
    bool writeInBackground = true;  // false: each save waits until the writer has put it on the device

    void Start() override;      // restores what the file keeps
    void Update() override;     // saves what changed (see above)
    void OnDestroy() override;  // saves what is unsaved and waits until it is written

    // Writes the bench now, changed or not, and waits until it is written.
    void Save();
    // Writes what changed since the last save, paint in mid-stroke included, and waits until it is written.
    void SaveChanges();

    static void Describe(engine::TypeBuilder<BenchKeeper>& t);

private:
    // What a save depends on, apart from the texels: compared every frame, without allocating.
    struct Seen {
        int order = -1;
        int toyIndex = -1;
        game::BenchRecord::Status status = game::BenchRecord::Status::Open;
        int percent = 0;
        int paid = 0;
        const engine::Texture* texture = nullptr;
        std::vector<std::pair<const Order*, int>> notes;  // order shown and customer, per note
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    void Observe(Seen& seen);
    game::BenchRecord Capture() const;
    void Write();
    std::optional<game::BenchRecord> Load();
    void SetAside(const std::string& problem);
    void Restore(const game::BenchRecord& record);
    bool RestoreOrder(const game::BenchRecord& record, std::string& problem);
    void RestoreNotes(const game::BenchRecord& record);
    int IndexOf(const Order* order) const;
    std::string FilePath() const;

    engine::Ref<Settings> settings_;
    std::vector<engine::Ref<OrderNote>> notes_;
    std::shared_ptr<engine::Texture> texture_;  // the painted texture of the toy on the bench, or null
    Seen now_;
    Seen saved_;
    bool anySaved_ = false;  // saved_ holds what the file holds
    std::uint64_t savedVersion_ = 0;
    double lastSave_ = 0.0;
    bool refuseWrites_ = false;  // a damaged file that could not be moved aside is in the way
    bool folderMade_ = false;
};

// The host's part of keeping the bench: when the host pauses (the window lost the focus), every
// BenchKeeper of the active scene saves what changed.
void InstallBenchKeeping(engine::Host& host);
