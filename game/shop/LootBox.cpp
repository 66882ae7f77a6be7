#include "game/shop/LootBox.h"

#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/RotateAndDestroy.h"
#include "game/common/Label.h"
#include "game/common/Order.h"
#include "game/presentation/TextTranslate.h"
#include "game/presentation/WorkshopSounds.h"
#include "game/shop/ADBox.h"
#include "game/shop/FlashLine.h"
#include "game/shop/MoveObject.h"
#include "game/shop/MyNotificationManager.h"
#include "game/shop/ToyCount.h"
#include "game/state/Purchase.h"
#include "game/state/SaveStores.h"
#include "game/state/Settings.h"
#include "game/workshop/Buttons3d.h"

namespace {

constexpr int kReminderHours = 4;

// Index 3 gives "Toy3". Purchase, video reward and ownership check share this key, so a change of
// its form would lose toys already owned.
std::string OwnershipKey(int index) {
    return "Toy" + std::to_string(index);
}

// Replaces what code bound to the button's list earlier; the scene's own bindings stay.
void Bind(const engine::Ref<engine::GameObject>& button, std::function<void()> action) {
    auto* b = button ? button->GetComponent<Buttons3d>() : nullptr;
    if (!b) return;
    b->events.RemoveAllListeners();
    b->events.AddListener(std::move(action));
}

MoveObject& GlideOf(const LootBox& box) {
    auto* m = box.GetComponent<MoveObject>();
    if (!m)
        throw std::runtime_error("the toy box '" + box.gameObject().Path() + "' needs a MoveObject to glide");
    return *m;
}

}  // namespace

void LootBox::Start() {
    settings();
    startPosition = transform().Position();
    startRotaton = transform().EulerAngles();
    const MoveObject& glide = GlideOf(*this);
    zoomingPosition = glide.newPosition;
    zoomingRotaton = glide.newRotation;
    if (shelfPrice) game::SetLabel(*shelfPrice, std::to_string(cost));
    if (Owned()) gameObject().SetActive(false);
}

void LootBox::Update() {
    if (!buyUnavailable || !note || !note->ActiveInHierarchy()) return;
    const bool short_ = settings().coins < cost;
    if (buyUnavailable->ActiveSelf() != short_) buyUnavailable->SetActive(short_);
}

bool LootBox::Owned() const {
    return game::SaveStores::Of(services()).plain.Owns(OwnershipKey(index));
}

// Toggles the zoom. A first call with false shows the note, glides forward and sets pressed;
// another with false is ignored while the note is open; the exit button passes true, which hides
// the note and glides back.
void LootBox::Release(bool _note) {
    if (note && note->ActiveSelf() && !_note) return;
    // The buttons' lambdas may outlive the box, which SetToy destroys, so they hold a Ref and test
    // it before each use.
    const engine::Ref<LootBox> self = this;
    Bind(exitButton, [self] {
        if (self) self->Release(true);
    });
    Bind(buyButton, [self] {
        if (self) self->BuyCurrentToy();
    });
    Bind(adButton, [self] {
        if (!self || !self->adButton) return;
        if (auto* ad = self->adButton->GetComponent<ADBox>()) ad->ShowRewardedVideo(self.get());
    });
    if (costText) game::SetLabel(*costText, std::to_string(cost));
    if (pressed) {
        if (note) note->SetActive(false);
        GlideTo(startPosition, startRotaton);
    } else {
        if (note) note->SetActive(true);
        GlideTo(zoomingPosition, zoomingRotaton);
    }
    pressed = !pressed;
}

// Sets the targets first, then replaces a glide still under way, so that two routines never pull
// the box to different places.
void LootBox::GlideTo(const engine::Vec3& position, const engine::Vec3& rotation) {
    MoveObject& glide = GlideOf(*this);
    glide.newPosition = position;
    glide.newRotation = rotation;
    glide.StopAllRoutines();
    glide.StartRoutine(glide.Moving(glide.speed));
}

void LootBox::GlideToOpening() {
    // Keeps the rotation of the last glide and changes only the place.
    GlideTo(kOpeningSpot, GlideOf(*this).newRotation);
    auto* own = GetComponent<Buttons3d>();
    if (!own) return;
    own->events.RemoveAllListeners();
    const engine::Ref<LootBox> self = this;
    own->events.AddListener([self] {
        if (self) self->SetToy();
    });
}

void LootBox::HideNote() {
    if (note) note->SetActive(false);
}

// Looked up on first use and cached, so the purchase methods do not depend on Start having run.
Settings& LootBox::settings() {
    if (!_settings) _settings = &Settings::Of(scene());
    return *_settings;
}

void LootBox::BuyCurrentToy() {
    // The ownership entry is on the device before the coins are taken.
    const game::PurchaseResult result = game::BuyWithCoins(settings(), OwnershipKey(index), cost);
    if (result == game::PurchaseResult::NotEnoughCoins) Refuse();
    if (result != game::PurchaseResult::Bought) return;
    WorkshopSounds::Play(scene(), &WorkshopSounds::boxPurchase);
    ToyCount::RefreshIn(scene());
    HideNote();
    GlideToOpening();
    if (hand) hand->SetActive(true);
}

void LootBox::BuyCurrentToyAD() {
    if (TakeToyFree()) ScheduleFreeBoxReminder();
}

bool LootBox::TakeToyFree() {
    if (Owned()) return false;
    game::SaveStores::Of(services()).plain.SaveObject(OwnershipKey(index), true);
    WorkshopSounds::Play(scene(), &WorkshopSounds::boxPurchase);
    ToyCount::RefreshIn(scene());
    HideNote();
    if (hand) hand->SetActive(true);
    GlideToOpening();
    return true;
}

void LootBox::ScheduleFreeBoxReminder() {
    if (auto* reminders = settings().GetComponent<MyNotificationManager>())
        reminders->SetNotificationShedule(kReminderHours);
}

void LootBox::Refuse() {
    if (auto* line = refusal ? refusal->GetComponent<FlashLine>() : nullptr) line->Flash();
    WorkshopSounds::Play(scene(), &WorkshopSounds::cantAfford);
}

void LootBox::Reveal(const engine::GameObject& toy) {
    if (reveal) {
        // The burst's cone opens along its +z: turned to rise from under the toy.
        scene().Instantiate(*reveal, toy.transform().Position(), engine::EulerToQuat({-90.0f, 0.0f, 0.0f}));
    }
    auto* line = newToyLine ? newToyLine->GetComponent<FlashLine>() : nullptr;
    if (!line) return;
    if (const std::string* wording = TextTranslate::Wording(settings().language, newToyRus, newToyEng))
        line->Say(*wording);
    else
        line->Say(newToyEng);
}

void LootBox::SetToy() {
    Settings& settings = this->settings();
    if (index < 0 || index >= static_cast<int>(settings.toys.size()) ||
        !settings.toys[static_cast<std::size_t>(index)])
        throw std::runtime_error("Settings has no toy " + std::to_string(index) + " for the box '" +
                                 gameObject().Path() + "'");
    const engine::Prefab& toy = *settings.toys[static_cast<std::size_t>(index)];
    engine::GameObject& won =
        scene().Instantiate(toy, toy.root.position + kToyOffset, transform().Rotation());
    won.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    won.AddComponent<engine::BoxCollider>().SetSize({2.0f, 2.0f, 2.0f});
    won.AddComponent<RotateAndDestroy>();
    // A showpiece, not a workbench model: nothing paints it, and nothing takes it for the order's toy.
    for (engine::Transform* part : won.transform().Children()) {
        part->gameObject().SetTag("Untagged");
        part->gameObject().SetLayer(0);
    }
    // It comes out as finished, in the colours of its order.
    const auto& orders = settings.orders;
    const Order* order = index < static_cast<int>(orders.size()) && orders[static_cast<std::size_t>(index)]
                             ? orders[static_cast<std::size_t>(index)]->GetComponent<Order>()
                             : nullptr;
    if (order && order->fullTexture && won.transform().ChildCount() > 0)
        if (auto* r = won.transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>())
            if (auto m = r->material()) m->SetMainTexture(order->fullTexture);
    Reveal(won);
    WorkshopSounds::Play(scene(), &WorkshopSounds::boxOpening);
    // The tap that opens a bought box also runs its scene-bound Release, which shows the note again; with
    // the box gone nothing could close it, and its cover would keep every press off the shop.
    HideNote();
    scene().Destroy(gameObject());
}

void LootBox::Describe(engine::TypeBuilder<LootBox>& t) {
    t.Field("pressed", &LootBox::pressed)
        .Field("index", &LootBox::index)
        .Field("cost", &LootBox::cost)
        .Field("zoomingPosition", &LootBox::zoomingPosition)
        .Field("zoomingRotaton", &LootBox::zoomingRotaton)
        .Field("startPosition", &LootBox::startPosition)
        .Field("startRotaton", &LootBox::startRotaton)
        .Field("note", &LootBox::note)
        .Field("exitButton", &LootBox::exitButton)
        .Field("costText", &LootBox::costText)
        .Field("buyButton", &LootBox::buyButton)
        .Field("adButton", &LootBox::adButton)
        .Field("hand", &LootBox::hand)
        .Field("shelfPrice", &LootBox::shelfPrice)
        .Field("buyUnavailable", &LootBox::buyUnavailable)
        .Field("refusal", &LootBox::refusal)
        .Field("reveal", &LootBox::reveal)
        .Field("newToyLine", &LootBox::newToyLine)
        .Field("newToyEng", &LootBox::newToyEng)
        .Field("newToyRus", &LootBox::newToyRus)
        .PrivateField("_settings", &LootBox::_settings)
        .Operation("Release", &LootBox::Release)
        .Operation("BuyCurrentToy", &LootBox::BuyCurrentToy)
        .Operation("BuyCurrentToyAD", &LootBox::BuyCurrentToyAD)
        .Operation("SetToy", &LootBox::SetToy);
}
