#include "game/orders/BenchKeeper.h"

#include <fmt/format.h>

#include "engine/platform/Storage.h"
#include "engine/platform/StorageError.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Host.h"
#include "engine/scene/HostSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Order.h"
#include "game/orders/OrderNote.h"
#include "game/state/DamagedSuffix.h"
#include "game/state/Settings.h"

using game::BenchRecord;

namespace {

// The main texture of the first renderer tagged "Paintable" in the subtree of `o` (what the painter paints).
std::shared_ptr<engine::Texture> PaintableTexture(engine::GameObject& o) {
    if (o.CompareTag("Paintable"))
        if (auto* r = o.GetComponent<engine::Renderer>())
            if (auto m = r->sharedMaterial(); m && m->MainTexture()) return m->MainTexture();
    for (engine::Transform* child : o.transform().Children())
        if (auto t = PaintableTexture(child->gameObject())) return t;
    return nullptr;
}

// The painted texture of the toy on the workbench: the first one under the anchor not being removed.
std::shared_ptr<engine::Texture> BenchTexture(const Settings& s) {
    if (!s.modelPosition) return nullptr;
    for (engine::Transform* child : s.modelPosition->transform().Children())
        if (!child->gameObject().DestroyRequested())
            if (auto t = PaintableTexture(child->gameObject())) return t;
    return nullptr;
}

const char* StatusName(BenchRecord::Status s) {
    switch (s) {
        case BenchRecord::Status::Open:
            return "open";
        case BenchRecord::Status::Paid:
            return "paid";
        case BenchRecord::Status::Closed:
            return "closed";
    }
    return "?";
}

std::uint32_t TexelSum(const std::vector<engine::Color32>& texels) {
    return game::Crc32({reinterpret_cast<const std::uint8_t*>(texels.data()), texels.size() * 4});
}

}  // namespace

std::string BenchKeeper::FilePath() const {
    return services().Get<engine::Storage>().data.PathOf(game::kBenchFileName).string();
}

int BenchKeeper::IndexOf(const Order* order) const {
    if (!order) return -1;
    const auto& orders = settings_->orders;
    for (std::size_t k = 0; k < orders.size(); ++k)
        if (orders[k] && orders[k]->GetComponent<Order>() == order) return static_cast<int>(k);
    return -1;
}

// --- saving -------------------------------------------------------------------------------------------

// Only a toy on the bench makes an order worth keeping: once it is cleared away, the bench is empty.
void BenchKeeper::Observe(Seen& seen) {
    const Settings& s = *settings_;
    texture_ = BenchTexture(s);
    const Order* order = s.GetCurrentOrder();
    seen.order = texture_ ? IndexOf(order) : -1;
    seen.toyIndex = seen.order >= 0 ? order->toyIndex : -1;
    seen.status = BenchRecord::Status::Open;
    seen.percent = seen.paid = 0;
    if (seen.order < 0) texture_ = nullptr;
    if (seen.order >= 0 && s.CurrentOrderPayment()) {
        seen.status = BenchRecord::Status::Paid;
        seen.percent = s.CurrentOrderPayment()->percent;
        seen.paid = s.CurrentOrderPayment()->count;
    } else if (seen.order >= 0 && !s.CurrentOrderOpen()) {
        seen.status = BenchRecord::Status::Closed;
    }
    seen.texture = texture_.get();
    seen.notes.resize(notes_.size());
    for (std::size_t k = 0; k < notes_.size(); ++k)
        seen.notes[k] = notes_[k] ? std::pair{notes_[k]->ShownOrder(), notes_[k]->Customer()}
                                  : std::pair<const Order*, int>{nullptr, -1};
}

BenchRecord BenchKeeper::Capture() const {
    BenchRecord r;
    r.order = now_.order;
    r.toyIndex = now_.toyIndex;
    r.status = now_.status;
    r.percent = now_.percent;
    r.paid = now_.paid;
    if (texture_) {
        r.onBench = true;
        r.width = texture_->Width();
        r.height = texture_->Height();
        r.texels.assign(texture_->Pixels().begin(), texture_->Pixels().end());
    }
    for (const auto& note : notes_) {
        if (!note) continue;
        r.notes.push_back({note->gameObject().Name(), IndexOf(note->ShownOrder()), note->Customer()});
    }
    return r;
}

void BenchKeeper::Write() {
    if (refuseWrites_) return;
    engine::DataFolder& folder = services().Get<engine::Storage>().data;
    if (!folderMade_) {
        try {
            folder.EnsureCreated();
            folderMade_ = true;
        } catch (const engine::StorageError& e) {
            services().log.Error(fmt::format("The workbench was not saved: {}", e.what()));
            return;
        }
    }
    engine::Storage& storage = services().Get<engine::Storage>();
    // Encoded on the writer's thread: a large texture's checksum would cost the frame.
    storage.writer.WriteEncoded(
        folder.PathOf(game::kBenchFileName), [record = Capture()] { return game::EncodeBench(record); },
        "the workbench");
    if (!writeInBackground) (void)storage.Drain();
    saved_ = now_;
    anySaved_ = true;
    savedVersion_ = texture_ ? texture_->Version() : 0;
    lastSave_ = services().clock.UnscaledTime();
}

void BenchKeeper::Update() {
    if (!settings_) return;
    Observe(now_);
    if (!anySaved_ || !(now_ == saved_)) {
        Write();
        return;
    }
    if (!texture_ || texture_->Version() == savedVersion_) return;
    const bool strokeOver = !services().input.PointerHeld();
    if (strokeOver || services().clock.UnscaledTime() - lastSave_ >= paintSaveSeconds) Write();
}

void BenchKeeper::SaveChanges() {
    if (!settings_) return;
    Observe(now_);
    if (!anySaved_ || !(now_ == saved_) || (texture_ && texture_->Version() != savedVersion_)) Write();
    (void)services().Get<engine::Storage>().Drain();
}

void BenchKeeper::Save() {
    if (!settings_) return;
    Observe(now_);
    Write();
    (void)services().Get<engine::Storage>().Drain();
}

// The objects of the scene may be going too; what is read here is the settings' order and the texture,
// which this component holds on to.
void BenchKeeper::OnDestroy() {
    SaveChanges();
}

// --- restoring ----------------------------------------------------------------------------------------

void BenchKeeper::SetAside(const std::string& problem) {
    engine::DataFolder& folder = services().Get<engine::Storage>().data;
    try {
        const std::string aside =
            folder.MoveAside(game::kBenchFileName, game::DamagedSuffix(services().clock.Now()));
        services().log.Warning(
            fmt::format("The workbench file {} can't be used ({}); moved it to {}; the "
                        "workbench starts empty",
                        FilePath(), problem, folder.PathOf(aside).string()));
    } catch (const engine::StorageError& e) {
        refuseWrites_ = true;
        services().log.Warning(
            fmt::format("The workbench file {} can't be used ({}) and can't be moved aside "
                        "({}); the workbench starts empty, and nothing is saved over the "
                        "file",
                        FilePath(), problem, e.what()));
    }
}

std::optional<BenchRecord> BenchKeeper::Load() {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = services().Get<engine::Storage>().data.Read(game::kBenchFileName);
    } catch (const engine::FileNotFoundError&) {
        return std::nullopt;
    } catch (const engine::StorageError& e) {
        SetAside(e.what());
        return std::nullopt;
    }
    try {
        return game::DecodeBench(bytes);
    } catch (const game::BenchFileError& e) {
        SetAside(e.what());
        return std::nullopt;
    }
}

bool BenchKeeper::RestoreOrder(const BenchRecord& r, std::string& problem) {
    if (r.order < 0) return true;
    Settings& s = *settings_;
    Order* order = r.order < static_cast<int>(s.orders.size()) && s.orders[static_cast<std::size_t>(r.order)]
                       ? s.orders[static_cast<std::size_t>(r.order)]->GetComponent<Order>()
                       : nullptr;
    if (!order || order->toyIndex != r.toyIndex) {
        problem = fmt::format("it holds order {} of toy {}, which the catalogue does not have", r.order,
                              r.toyIndex);
        return false;
    }
    if (!r.onBench) return true;  // nothing on the bench: nothing of the order to restore
    if (const auto& bare = order->emptyTexture;
        bare && (bare->Width() != r.width || bare->Height() != r.height)) {
        problem = fmt::format("its texture is {} x {} texels and the toy's is {} x {}", r.width, r.height,
                              bare->Width(), bare->Height());
        return false;
    }
    OrderNote* note = nullptr;
    for (const auto& n : notes_)
        if (n && !note) note = n.get();
    if (!note) {
        problem = "the scene has no order note to take its order with";
        return false;
    }
    engine::GameObject* toy = note->TakeOrder(*order);
    const std::shared_ptr<engine::Texture> painted = toy ? PaintableTexture(*toy) : nullptr;
    if (!painted || painted->Width() != r.width || painted->Height() != r.height) {
        problem = painted ? fmt::format("its texture is {} x {} texels and the toy's is {} x {}", r.width,
                                        r.height, painted->Width(), painted->Height())
                          : "the order's toy has nothing to paint";
        if (toy) scene().Destroy(*toy);
        s.SetCurrentOrder(nullptr);
        s.defaultTexture = nullptr;
        return false;
    }
    painted->SetPixels(r.texels);
    painted->Apply();
    if (r.status == BenchRecord::Status::Paid) {
        s.RecordPayment({r.percent, r.paid});
        s.lastPaintedTexture = painted;  // what Done recorded
    } else if (r.status == BenchRecord::Status::Closed) {
        s.CloseCurrentOrder();
    }
    return true;
}

void BenchKeeper::RestoreNotes(const BenchRecord& r) {
    for (const auto& note : notes_) {
        if (!note) continue;
        for (const BenchRecord::Note& kept : r.notes)
            if (kept.name == note->gameObject().Name() && kept.order == IndexOf(note->ShownOrder()))
                note->ShowCustomer(kept.customer);
    }
}

void BenchKeeper::Restore(const BenchRecord& r) {
    std::string problem;
    if (!RestoreOrder(r, problem)) {
        SetAside(problem);
        return;
    }
    RestoreNotes(r);
    Observe(now_);
    saved_ = now_;
    anySaved_ = true;
    savedVersion_ = texture_ ? texture_->Version() : 0;
    services().log.Info(
        r.onBench ? fmt::format("The workbench is back from {}: order {}, {}, its toy's {} x {} texels "
                                "(checksum {:08x}), {} notes",
                                FilePath(), r.order, StatusName(r.status), r.width, r.height,
                                TexelSum(r.texels), r.notes.size())
                  : fmt::format("The workbench is back from {}: no order on it, {} notes", FilePath(),
                                r.notes.size()));
}

void BenchKeeper::Start() {
    settings_ = &Settings::Of(scene());
    for (OrderNote* note : scene().ComponentsOf<OrderNote>()) notes_.emplace_back(note);
    if (const std::optional<BenchRecord> kept = Load()) Restore(*kept);
    lastSave_ = services().clock.UnscaledTime();
}

void BenchKeeper::Describe(engine::TypeBuilder<BenchKeeper>& t) {
    t.Field("paintSaveSeconds", &BenchKeeper::paintSaveSeconds)
        .Field("writeInBackground", &BenchKeeper::writeInBackground)
        .Operation("Save", &BenchKeeper::Save)
        .Operation("SaveChanges", &BenchKeeper::SaveChanges)
        .ExecutionOrder(1000);
}

// --- the host's part ----------------------------------------------------------------------------------

namespace {

class BenchKeeping final : public engine::HostSystem {
public:
    void EndFrame(engine::Services& s) override {
        const bool paused = s.scenes.Paused();
        if (paused && !paused_)
            if (engine::Scene* scene = s.scenes.Active())
                for (BenchKeeper* keeper : scene->ComponentsOf<BenchKeeper>()) keeper->SaveChanges();
        paused_ = paused;
    }

private:
    bool paused_ = false;
};

}  // namespace

void InstallBenchKeeping(engine::Host& host) {
    host.AddSystem(std::make_unique<BenchKeeping>());
}
