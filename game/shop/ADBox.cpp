#include "game/shop/ADBox.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Label.h"
#include "game/presentation/TextTranslate.h"
#include "game/shop/LootBox.h"
#include "game/shop/Videos.h"
#include "game/state/SaveStores.h"
#include "game/state/Settings.h"

namespace {

constexpr const char* kNextBoxDate = "nextBoxDate";
constexpr double kHoursBetweenBoxes = 4.0;
constexpr float kCountdownSeconds = 60.0f;

// The stored date of the next video box; a missing or damaged one counts as due now.
engine::DateTime NextBoxDate(engine::Services& s) {
    return game::SaveStores::Of(s).plain.LoadOr(kNextBoxDate, s.clock.Now());
}

}  // namespace

std::string ADBox::CountdownText(const engine::DateTime& next, const engine::Services& s,
                                 Languages language) {
    const std::string hours = std::to_string(static_cast<long long>((next - s.clock.Now()).TotalHours()));
    const std::string minutes = std::to_string((next - s.clock.Now()).Minutes());
    const std::string russian = "осталось " + hours + " часов и " + minutes + " минут";
    const std::string english = hours + " h " + minutes + " min left";
    const std::string* wording = TextTranslate::Wording(language, russian, english);
    return wording ? *wording : russian;
}

std::string ADBox::CountdownText(const engine::DateTime& next) const {
    const auto* settings = scene().FindObjectOfType<Settings>();
    return CountdownText(next, services(), settings ? settings->language : Languages::Russian);
}

void ADBox::Awake() {
    CheckFreeBox();
}

void ADBox::Start() {
    services().Get<engine::AdService>().AddListener(this);
}

void ADBox::OnDestroy() {
    DeleteListener();
}

void ADBox::DeleteListener() {
    // Find with a null test, since this also runs from OnDestroy. Grant calls it earlier, so the
    // same listener can be removed twice.
    if (auto* ads = services().Find<engine::AdService>()) ads->RemoveListener(this);
}

void ADBox::CheckFreeBox() {
    const engine::DateTime next = NextBoxDate(services());
    // A date equal to the present already counts as due.
    if (next <= services().clock.Now()) {
        const auto* ads = services().Find<engine::AdService>();
        if (ads && ads->IsReady(placementId)) return;
        gameObject().SetActive(false);
        if (countdown)
            if (auto* label = countdown->GetComponent<engine::TextMesh>()) label->SetEnabled(false);
        return;
    }
    ShowWait();
}

// Still waiting: the countdown in place of the button.
void ADBox::ShowWait() {
    if (countdown) {
        if (auto* label = countdown->GetComponent<engine::TextMesh>()) label->SetEnabled(true);
        game::SetLabel(*countdown, CountdownText(NextBoxDate(services())));
    }
    StopAllRoutines();
    StartRoutine(Timer());
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
    if (auto* c = GetComponent<engine::MeshCollider>()) c->SetEnabled(false);
    if (transform().ChildCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
}

engine::Routine ADBox::Timer() {
    const engine::DateTime next = NextBoxDate(services());
    for (;;) {
        if (countdown) game::SetLabel(*countdown, CountdownText(next));
        co_await engine::WaitSeconds{kCountdownSeconds};
    }
}

void ADBox::ShowRewardedVideo(LootBox* forBox) {
    // Stored before the request, so the box is known whenever the video's end is reported.
    box = forBox;
    game::ShowVideo(*this, placementId);
}

void ADBox::OnAdFinished(const std::string& placement, engine::ShowResult) {
    if (placement == placementId) Grant();
}

void ADBox::Grant() {
    // What the video won is on the device before the wait it costs, and the wait before its reminder: a kill
    // between any two writes leaves the toy owned, never a wait for nothing. Another box's video leaves
    // this one's box alone; the wait is the same for every box.
    LootBox* asked = box.get();
    const bool granted = asked && asked->TakeToyFree();
    const engine::DateTime next = services().clock.Now().AddHours(kHoursBetweenBoxes);
    game::SaveStores::Of(services()).plain.TrySave(kNextBoxDate, next);
    if (countdown) game::SetLabel(*countdown, CountdownText(NextBoxDate(services())));
    if (granted) asked->ScheduleFreeBoxReminder();
    box = nullptr;
    DeleteListener();
    gameObject().SetActive(false);
}

void ADBox::OnAdError(const std::string& message) {
    services().log.Info("the free box's video reports: " + message);
}

void ADBox::Describe(engine::TypeBuilder<ADBox>& t) {
    t.PrivateField("box", &ADBox::box)
        .PrivateField("placementId", &ADBox::placementId)
        .Field("countdown", &ADBox::countdown)
        .Operation("CheckFreeBox", &ADBox::CheckFreeBox)
        .Operation("DeleteListener", &ADBox::DeleteListener);
}
