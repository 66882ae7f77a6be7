// Interstitials, the photo note's one video, the free box's countdown and the glide, on small scenes with
// the real advertising service.
#include <gtest/gtest.h>

#include "engine/platform/AdService.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/shop/AD.h"
#include "game/shop/ADBox.h"
#include "game/shop/MoveObject.h"
#include "game/shop/PhotoNoteAD.h"
#include "game/state/SaveStores.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {

// Both video components sit on the one object Videos, so a test reaches either of them by that
// name.
const char* kScene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "Videos", "components": [{"type": "AD"}, {"type": "PhotoNoteAD"}]}
]})";

// The constructor loads the scene and runs 60 steps, so in Ready mode the service is up before a
// test makes its first request. Counter reads the stored preference rather than a field of the
// component.
struct Videos {
    explicit Videos(engine::AdsMode mode = engine::AdsMode::Ready) : h("en", mode) {
        h.host.LoadSceneJson(kScene);
        h.host.Step(60);  // ready
    }
    engine::AdService& ads() { return h.host.services().Get<engine::AdService>(); }
    AD& ad() { return h.host.Get<AD>("Videos"); }
    int Counter() { return h.Prefs().GetInt("startAd", 0); }
    GameHost h;
};

}  // namespace

TEST(AD, EverySixthPassShowsAnInterstitial) {
    Videos v;
    for (int pass = 1; pass <= 5; ++pass) {
        v.ad().Show();
        EXPECT_EQ(v.Counter(), pass);
        EXPECT_EQ(v.ads().Playing(), nullptr) << "a video at pass " << pass;
    }
    // The sixth pass starts from a stored 5, plays the video and stores 0, so the count begins
    // again.
    v.ad().Show();
    ASSERT_NE(v.ads().Playing(), nullptr);
    EXPECT_EQ(v.ads().Playing()->placement, "video");
    EXPECT_EQ(v.Counter(), 0);
}

TEST(AD, PassesWhileTheServiceIsOffOvershootAndNeverShowAgain) {
    Videos v(engine::AdsMode::Off);
    v.h.Prefs().SetInt("startAd", 5);
    v.ad().Show();
    EXPECT_EQ(v.Counter(), 6);
    v.ads().SetMode(engine::AdsMode::Ready);
    // The new mode is set before the service is initialized, and the steps give it time to get
    // ready. With the service still down, an empty list would say nothing about the counter.
    v.ads().Initialize("5873621", false);
    v.h.host.Step(60);
    // Twelve passes are two full rounds of six. A count that had started over at 6 would have
    // shown a video by now.
    for (int pass = 0; pass < 12; ++pass) v.ad().Show();
    EXPECT_TRUE(v.ads().Shown().empty());
    v.ad().ShowAnyway();
    EXPECT_NE(v.ads().Playing(), nullptr) << "ShowAnyway shows when the service is up";
}

TEST(AD, ShowAnywayNeedsTheServiceAndReloadOrdersAsksRegardless) {
    Videos v(engine::AdsMode::Off);
    v.ad().ShowAnyway();
    v.h.host.Step();
    EXPECT_TRUE(v.ads().Shown().empty());
    v.ad().ReloadOrders();
    v.h.host.Step();
    // A request to a service that is off still leaves an entry, marked Failed. The empty list
    // after ShowAnyway therefore means that it made no request at all.
    ASSERT_EQ(v.ads().Shown().size(), 1u);
    EXPECT_EQ(v.ads().Shown()[0].result, engine::ShowResult::Failed);
}

TEST(PhotoNoteAD, ShowsOneVideoHoweverOftenItIsAsked) {
    Videos v;
    auto& note = v.h.host.Get<PhotoNoteAD>("Videos");
    note.ShowOneAd();
    v.h.host.Step(20 * 60);
    note.ShowOneAd();
    v.h.host.Step(20 * 60);
    ASSERT_EQ(v.ads().Shown().size(), 1u);
    EXPECT_EQ(v.ads().Shown()[0].placement, "rewardedVideo");
    EXPECT_TRUE(note.showed);
}

// The tutorial's greeting of the first payout holds the video back; once it has shown, the next call
// shows it, and a step already done (a returning player) holds nothing.
TEST(PhotoNoteAD, WaitsForTheStepThatGreetsTheFirstPayout) {
    GameHost h;
    h.host.LoadSceneJson(R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "Paid", "active": false, "components": [{"type": "TutorialObject", "fields": {"index": 7, "notClickable": true}}]},
  {"name": "Order", "components": [{"type": "PhotoNoteAD", "fields": {"after": {"ref": "Paid"}}}]}
]})");
    h.host.Step(60);
    auto& ads = h.host.services().Get<engine::AdService>();
    auto& note = h.host.Get<PhotoNoteAD>("Order");
    for (int i = 0; i < 3; ++i) note.ShowOneAd();
    h.host.Step();
    EXPECT_TRUE(ads.Shown().empty());
    EXPECT_EQ(ads.Playing(), nullptr);
    EXPECT_FALSE(note.showed);
    h.host.Object("Paid").SetActive(true);  // shown once: done
    h.host.Step();
    note.ShowOneAd();
    ASSERT_NE(ads.Playing(), nullptr);
    EXPECT_EQ(ads.Playing()->placement, "rewardedVideo");
    EXPECT_TRUE(note.showed);
}

TEST(ADBox, TheCountdownSpeaksThePlayersLanguage) {
    struct Case {
        double hours;  // from now to the next box
        Languages language;
        const char* text;
    };
    const Case cases[] = {
        {4.0, Languages::English, "4 h 0 min left"},
        {3.0 + 59.5 / 60.0, Languages::English, "3 h 59 min left"},
        {3.0 + 59.5 / 60.0, Languages::Russian, "осталось 3 часов и 59 минут"},
        {-1.0 / 60.0, Languages::English, "0 h -1 min left"},
        {-1.0 / 60.0, Languages::Russian, "осталось 0 часов и -1 минут"},
        {-(1.0 + 2.0 / 60.0), Languages::English, "-1 h -2 min left"},
        {-(1.0 + 2.0 / 60.0), Languages::Russian, "осталось -1 часов и -2 минут"},
        {2.5, static_cast<Languages>(7), "осталось 2 часов и 30 минут"},
    };
    GameHost h;
    h.host.services().clock.UseSimulatedNow(engine::DateTime::FromCivil(2026, 12, 23, 10, 0));
    const engine::DateTime now = h.host.services().clock.Now();
    for (const Case& c : cases)
        EXPECT_EQ(ADBox::CountdownText(now.AddHours(c.hours), h.host.services(), c.language), c.text)
            << c.hours << " h, language " << static_cast<int>(c.language);
}

// The countdown on a waiting box's note takes the game's language from the scene's Settings.
TEST(ADBox, AWaitingBoxCountsDownInTheGamesLanguage) {
    for (const auto& [system, text] :
         {std::pair{"en", "2 h 0 min left"}, std::pair{"ru", "осталось 2 часов и 0 минут"}}) {
        GameHost h(system);
        h.host.services().clock.UseSimulatedNow(engine::DateTime::FromCivil(2026, 12, 23, 10, 0));
        game::SaveStores::Of(h.host.services())
            .plain.TrySave("nextBoxDate", h.host.services().clock.Now().AddHours(2));
        h.host.LoadSceneJson(R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "Countdown", "components": [{"type": "TextMesh"}]},
  {"name": "Video", "components": [{"type": "ADBox", "fields": {"countdown": {"ref": "Countdown"}}}]}
]})");
        h.host.Step();
        EXPECT_EQ(h.host.Get<engine::TextMesh>("Countdown").Text(), text) << system;
    }
}

TEST(MoveObject, EachStepCoversThirtyPercentAndTheGlideEndsOnTarget) {
    GameHost h;
    h.host.LoadSceneJson(R"({"objects": [{"name": "Box", "transform": {"position": [0, 0, 4]},
        "components": [{"type": "MoveObject", "fields": {"newPosition": [0, 0, 2], "newRotation": [0, 90, 0]}}]}]})");
    auto& glide = h.host.Get<MoveObject>("Box");
    glide.Go();  // the first step at once
    // The way from 4 to 2 is 2 long, and 30 percent of it is 0.6, which leaves z at 3.4.
    EXPECT_NEAR(h.host.Object("Box").transform().Position().z, 4.0f - 0.6f, 1e-4f);
    h.host.Step(7);  // 0.1 s later: the second step
    // Each step takes 30 percent of what remains, so two steps leave 0.7 * 0.7 = 0.49 of the way
    // and z is 2.98.
    EXPECT_NEAR(h.host.Object("Box").transform().Position().z, 2.0f + 2.0f * 0.49f, 1e-3f);
    h.host.Step(5 * 60);
    EXPECT_TRUE(glide.Arrived());
    // Steps of a fixed share only approach the target, so this exact comparison needs the glide to
    // finish on newPosition itself.
    EXPECT_EQ(h.host.Object("Box").transform().Position(), engine::Vec3(0, 0, 2));
    EXPECT_NEAR(engine::Angle(h.host.Object("Box").transform().Rotation(), engine::EulerToQuat({0, 90, 0})),
                0.0f, 1e-3f);
}

TEST(MoveObject, OnTheOrbitCameraAGlideEasesTheFieldOfViewBack) {
    GameHost h;
    h.host.LoadSceneJson(R"({"objects": [{"name": "Pivot"}, {"name": "Cam", "tag": "MainCamera",
        "components": [{"type": "Camera", "fields": {"fieldOfView": 38}}, {"type": "CamController", "fields": {"point": {"ref": "Pivot"}}},
                       {"type": "MoveObject", "fields": {"newPosition": [0, 5, 0]}}]}]})");
    // The components start while the field of view is still 38, the value the glide later eases
    // back to.
    h.host.Step();
    auto& cam = h.host.Get<engine::Camera>("Cam");
    cam.fieldOfView = 18.0f;  // pinched in
    h.host.Get<MoveObject>("Cam").Go();
    // The way back is 38 - 18 = 20, and the first step covers 2.8 percent of it, giving 18.56.
    EXPECT_NEAR(cam.fieldOfView, 18.0f + 20.0f * 0.028f, 1e-4f);
}
