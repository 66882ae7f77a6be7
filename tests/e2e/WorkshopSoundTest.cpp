// The workshop and its shop as a player hears them. The shipped workshop is played in real time through the
// SDL_mixer output, with its music, and heard through SDL's disk audio driver (no sound card): a colour
// picked, a palette chosen, a palette refused for too few coins and then bought, an order finished and
// paid, the trip to the shop, a box bought and opened. Each event's clip is heard where it happened and
// nowhere else, and nothing the device is given clips. Beside it, the scene's wiring of those sounds and
// their levels against the music's at the player's stored volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/orders/Price.h"
#include "game/presentation/WorkshopSounds.h"
#include "game/shop/LootBox.h"
#include "game/state/Settings.h"
#include "game/workshop/TextureController.h"
#include "tests/e2e/HeardSound.h"
#include "tests/engine/audio/DiskAudioCapture.h"
#include "tests/support/GameHost.h"
#include "tools/kit/Ogg.h"
#include "tools/kit/Synth.h"

namespace {

namespace kit = swirlkit::kit;
using Clock = std::chrono::steady_clock;

const std::filesystem::path kContent{SWIRLKIT_CONTENT_BUILD_DIR};
const std::string kHud = "HUD/";
constexpr int kTutorialSteps = 9;
constexpr int kOrder = 7;  // a small price: its count-up is over within a second

// Each event's field of WorkshopSounds and the kit's clip its source plays.
struct EventSound {
    engine::Ref<engine::AudioSource> WorkshopSounds::*field;
    const char* name;
    const char* clip;
};
const EventSound kEventSounds[] = {
    {&WorkshopSounds::colorPick, "colorPick", "color_pick"},
    {&WorkshopSounds::palleteChoice, "palleteChoice", "palette_choice"},
    {&WorkshopSounds::stars, "stars", "stars"},
    {&WorkshopSounds::countTick, "countTick", "count_tick"},
    {&WorkshopSounds::payout, "payout", "payout"},
    {&WorkshopSounds::palletePurchase, "palletePurchase", "palette_purchase"},
    {&WorkshopSounds::boxPurchase, "boxPurchase", "power_up"},
    {&WorkshopSounds::boxOpening, "boxOpening", "win"},
    {&WorkshopSounds::cantAfford, "cantAfford", "cant_afford"},
    {&WorkshopSounds::shopArrival, "shopArrival", "shop_arrival"},
};

// A returning player (the tutorial done) whose first note holds order kOrder.
void Returning(engine::test::GameHost& game) {
    for (int k = 0; k < kTutorialSteps; ++k) game.Prefs().SetInt("Tutorial" + std::to_string(k), 1);
    game.Plain().SaveObject("NoteA", kOrder);
}

// A stretch of the device's clock (seconds of sound it had played): a frame's step, or a call and the
// frame after it. A clip asked for within it starts within it, give or take the device's buffers.
struct Span {
    double from = 0.0, to = 0.0;
};

// When each clip was asked for, and how long the count-up ran.
struct Played {
    std::vector<float> device;
    std::map<std::string, std::vector<Span>> at;  // by clip
    double countFrom = 0.0, countTo = 0.0;
};

class Player {
public:
    Player(engine::test::TestHost& host, const engine::test::DiskAudioCapture& capture)
        : host_(host), capture_(capture) {}

    // Frames at the device's pace. Moments are spans of the device's clock, where what was heard is found:
    // a busy machine slows the driver's clock against the wall clock, and a slow step is a long span.
    void Wait(int frames) {
        for (int f = 0; f < frames; ++f) Frame();
    }
    // Presses the object where it shows and releases it `hold` frames later, as a finger does; returns the
    // frames of the press and of the release.
    std::pair<Span, Span> Tap(const std::string& path, int hold = 5) {
        host_.Press(engine::ScriptedInput::ScreenPointOf(host_.Object(path)));
        const Span pressed = Frame();
        Wait(hold - 1);
        host_.Release();
        return {pressed, Frame()};
    }
    Span Frame() {
        const double from = Now();
        host_.Step();
        due_ += std::chrono::microseconds(16667);
        const Span step{from, Now()};
        std::this_thread::sleep_until(due_);
        return step;
    }
    // `call` (which may ask for a sound at once) and the frame after it.
    template <class F>
    Span CallThenFrame(F&& call) {
        const double from = Now();
        call();
        return {from, Frame().to};
    }
    double Now() const {
        return capture_.PlayedSeconds(engine::MixerAudioOutput::kDeviceRate,
                                      engine::MixerAudioOutput::kDeviceChannels);
    }

private:
    engine::test::TestHost& host_;
    const engine::test::DiskAudioCapture& capture_;
    Clock::time_point due_ = Clock::now();
};

Played PlayTheWorkshop() {
    Played played;
    engine::test::DiskAudioCapture capture;
    {
        engine::test::GameHost game(engine::test::ShippedContent{kContent});
        engine::test::TestHost& host = game.host;
        engine::InstallRendering(host.host(), engine::RenderMode::Null);
        engine::InstallUi(host.host());
        Returning(game);
        host.services().Replace<engine::AudioOutput>(std::make_unique<engine::MixerAudioOutput>());
        host.services().random.Seed(3);
        host.services().scenes.LoadNow("Workshop");
        Player player(host, capture);
        auto& at = played.at;
        Settings& settings = host.Get<Settings>("Settings");
        player.Wait(15);

        at["color_pick"].push_back(player.Tap(kHud + "Cells0/Cell2").first);
        player.Wait(18);
        at["palette_choice"].push_back(player.Tap(kHud + "Palettes/Choice0").second);
        player.Wait(25);
        settings.coins = 10;
        at["cant_afford"].push_back(player.Tap(kHud + "Palettes/Box1").second);
        player.Wait(22);
        settings.coins = 1000;
        at["palette_purchase"].push_back(player.Tap(kHud + "Palettes/Box1").second);
        player.Wait(30);

        player.Tap(kHud + "Notes/NoteA/Take");
        player.Wait(3);
        // Painted as ordered, all at once: a perfect match pays the whole price.
        engine::GameObject* toy = host.scene().FindWithTag("Paintable");
        if (!toy) throw std::runtime_error("no toy came to the workbench");
        TextureController::ColourTexture(*toy->GetComponent<engine::Renderer>()->material()->MainTexture(),
                                         *settings.GetCurrentOrder()->fullTexture);
        const Span done = player.Tap(kHud + "Buttons/Done").second;
        played.countFrom = done.from;
        at["stars"].push_back(done);
        const Price* price = host.scene().FindObjectOfType<Price>();
        if (!price || price->count <= 0) throw std::runtime_error("the finished order paid nothing");
        Span counted = done;
        for (int f = 0; static_cast<int>(price->ShownValue()) < price->count; ++f) {
            if (f > 180) throw std::runtime_error("the count-up never ended");
            counted = player.Frame();
        }
        played.countTo = counted.to;
        at["payout"].push_back(counted);
        player.Wait(30);

        at["shop_arrival"].push_back(player.Tap(kHud + "ShopButton/Shop").second);
        player.Wait(40);
        auto& box = host.Get<LootBox>("Shop/Boxes/Box0");
        at["power_up"].push_back(player.CallThenFrame([&] { box.BuyCurrentToy(); }));
        player.Wait(40);
        at["win"].push_back(player.CallThenFrame([&] { box.SetToy(); }));
        player.Wait(60);
    }
    played.device = capture.Samples();
    return played;
}

constexpr float kFound = 0.7f;    // a match at least this good is the clip heard
constexpr double kEarly = 0.03;   // s: a clip may be heard this much before its span (the clock's grain)
constexpr double kLate = 0.2;     // s: ... and this much after it (the device's buffers)
constexpr double kPrefix = 0.12;  // s of each clip looked for

// Whether `t` is within `early` before and `late` after one of the spans.
bool Near(double t, const std::vector<Span>& moments, double early, double late) {
    return std::any_of(moments.begin(), moments.end(),
                       [&](const Span& m) { return t >= m.from - early && t <= m.to + late; });
}

// One capture for every check: it takes its time in real time.
TEST(WorkshopSound, EveryEventIsHeardAtItsMomentAndNothingClips) {
    const Played played = PlayTheWorkshop();

    float peak = 0.0f;
    for (float v : played.device) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f) << "the workshop was heard";
    EXPECT_LT(peak, 1.0f) << "a sample at or past full scale";
    RecordProperty("peak_dBFS", std::to_string(kit::Decibels(peak)));

    const std::vector<float> heard = hearing::Mono(played.device);
    for (const EventSound& e : kEventSounds) {
        SCOPED_TRACE(e.clip);
        const std::vector<float> clip = hearing::AtMatchRate(hearing::Clip(kContent, e.clip), kPrefix);
        const std::vector<float> match = hearing::Match(heard, clip);
        const bool tick = std::string(e.clip) == "count_tick";
        const std::vector<double> onsets = hearing::Onsets(match, kFound, tick ? 0.035 : 0.3);
        if (tick) {
            // A tick for the coins as they are counted, at the clip's own pace, and none once they are in.
            std::vector<double> ticks;
            for (double t : onsets)
                if (t >= played.countFrom - kEarly && t <= played.countTo + kLate) ticks.push_back(t);
            EXPECT_EQ(ticks.size(), onsets.size()) << "a tick outside the count-up";
            EXPECT_GE(ticks.size(), 5u) << "over " << played.countTo - played.countFrom << " s of counting";
            for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(ticks[i] - ticks[i - 1], 0.035);
            continue;
        }
        const std::vector<Span>& moments = played.at.at(e.clip);
        for (const Span& m : moments) {
            const bool found = std::any_of(onsets.begin(), onsets.end(),
                                           [&](double t) { return Near(t, {m}, kEarly, kLate); });
            EXPECT_TRUE(found) << "not heard from " << m.from << " s to " << m.to << " s";
        }
        // A clip may sound like its own beginning further on (a fanfare's closing chord): while it lasts.
        const double length = hearing::Clip(kContent, e.clip).Seconds();
        for (double t : onsets)
            EXPECT_TRUE(Near(t, moments, kEarly, length))
                << "heard at " << t << " s, where nothing asked for it";
    }
}

// The scene's wiring: each event has its source, with its clip, under "Sounds", and Settings lists every one
// of them as an effect source, so that the player's effect volume sets them. Their levels, at the stored
// volumes of a fresh profile and of a lever drawn to its quarter: each effect's loudness (the RMS of its
// loudest 100 ms) at its source's volume is at least 6 dB over the loudest 100 ms of either workshop track
// at the music's volume, and its peak under -6 dBFS leaves room for another on top.
TEST(WorkshopSound, EverySoundIsAnEffectSourceLoudEnoughOverTheMusic) {
    struct Stored {
        const char* what;
        float sound, music;  // -1: nothing stored
    };
    const Stored cases[] = {{"a fresh profile", -1.0f, -1.0f}, {"the lever at a quarter", 0.25f, 0.025f}};
    float music = 0.0f;
    for (const char* track : {"track_0", "track_1"}) {
        std::ifstream in(kContent / ("assets/music/" + std::string(track) + ".ogg"), std::ios::binary);
        music = std::max(music, kit::Loudness(kit::DecodeOgg({std::istreambuf_iterator<char>(in), {}})));
    }
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::GameHost game(engine::test::ShippedContent{kContent});
        engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
        engine::InstallUi(game.host.host());
        Returning(game);
        if (c.sound >= 0.0f) game.Prefs().SetFloat("sound", c.sound);
        if (c.music >= 0.0f) game.Prefs().SetFloat("music", c.music);
        game.host.services().scenes.LoadNow("Workshop");
        game.host.Step(2);
        const Settings& settings = game.host.Get<Settings>("Settings");
        const WorkshopSounds& sounds = game.host.Get<WorkshopSounds>("Sounds");
        ASSERT_TRUE(settings.music);
        const float musicHeard = music * settings.music->Volume();
        for (const EventSound& e : kEventSounds) {
            SCOPED_TRACE(e.name);
            const engine::Ref<engine::AudioSource>& source = sounds.*e.field;
            ASSERT_TRUE(source) << "no source";
            EXPECT_EQ(source->gameObject().transform().Parent(), &sounds.transform());
            ASSERT_TRUE(source->clip);
            EXPECT_EQ(source->clip->file.filename(), std::string(e.clip) + ".wav");
            EXPECT_NE(std::find(settings.audioEffects.begin(), settings.audioEffects.end(), source),
                      settings.audioEffects.end())
                << "not one of Settings' effect sources";
            EXPECT_FLOAT_EQ(source->Volume(), settings.EffectVolume());
            const kit::Sound clip = hearing::Clip(kContent, e.clip);
            EXPECT_LE(kit::Decibels(kit::Peak(clip)), -5.9f);
            EXPECT_GE(kit::Decibels(kit::Loudness(clip) * source->Volume()) - kit::Decibels(musicHeard),
                      6.0f);
        }
    }
}

}  // namespace
