// The music rotation and fade, the button click and the volume lever.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "game/presentation/ClickSound.h"
#include "game/presentation/MusicPlayer.h"
#include "game/presentation/SoundStick.h"
#include "game/state/Settings.h"
#include "tests/support/GameHost.h"
#include "tests/support/Wav.h"

using engine::test::GameHost;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Screen points go through float projections and back.
constexpr float kProjection = 1e-3f;

// Settings with one effect source (on "Click") and the music source (on "Music"); a camera at z = -5
// looking along +z at the lever (x = `leverX`, z = 0) and a button (x = -2).
std::string SoundScene(const std::string& music, float leverX,
                       const std::string& camera = "\"position\": [0, 0, -5]") {
    return R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}],
     "audioEffects": [{"ref": "Click", "component": "AudioSource"}], "music": {"ref": "Music", "component": "AudioSource"}}}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "Music", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}},
     {"type": "MusicPlayer", "fields": {"music": [)" +
           music + R"(]}}]},
  {"name": "Main Camera", "tag": "MainCamera", "transform": {)" +
           camera + R"(}, "components": [{"type": "Camera"}]},
  {"name": "Lever", "transform": {"position": [)" +
           std::to_string(leverX) +
           R"(, 0, 0]}, "components": [{"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}},
     {"type": "SoundStick", "fields": {"maxPosition": 1, "cam": {"ref": "Main Camera", "component": "Camera"}}}]},
  {"name": "Click", "transform": {"position": [-2, 1, 0]}, "components": [{"type": "BoxCollider", "fields": {"size": [0.3, 0.3, 0.3]}},
     {"type": "AudioSource", "fields": {"playOnAwake": false}}, {"type": "ClickSound", "fields": {"clickSound": {"asset": "sounds/click.wav"}}}]}
]})";
}

const char* kThreeTracks =
    R"({"asset": "music/t1.wav"}, {"asset": "music/t2.wav"}, {"asset": "music/t3.wav"})";

// A fresh host with the scene loaded and started; tracks t1..t3 last 0.5, 1 and 1.5 s. The effects'
// volume is 0.5 as the room opens, so the lever (nothing stored for it) stands in the middle of its travel.
struct SoundRoom {
    explicit SoundRoom(const std::string& music = kThreeTracks, float leverX = 0.0f,
                       const std::string& camera = "\"position\": [0, 0, -5]") {
        h.Prefs().SetFloat("sound", 0.5f);
        h.host.WriteContent("sounds/click.wav", engine::test::Wav(0.05, 22050, 1, 16));
        for (int i = 1; i <= 3; ++i)
            h.host.WriteContent("music/t" + std::to_string(i) + ".wav",
                                engine::test::Wav(0.5 * i, 8000, 1, 8));
        h.host.LoadSceneJson(SoundScene(music, leverX, camera));
        h.host.Step();
    }
    engine::AudioSource& Music() { return h.host.Get<engine::AudioSource>("Music"); }
    engine::AudioSource& Click() { return h.host.Get<engine::AudioSource>("Click"); }
    float LeverX() { return h.host.Object("Lever").transform().Position().x; }
    engine::Vec2 ScreenOf(const engine::Vec3& world) {
        const engine::Vec3 p =
            h.host.Get<engine::Camera>("Main Camera").WorldToScreenPoint(world, {540, 960});
        return {p.x, p.y};
    }
    // Presses the lever where it shows world x = `from` and moves the pointer to where x = `to` shows,
    // along the lever's travel.
    void DragLever(float from, float to) {
        h.host.Press(ScreenOf({from, 0, 0}));
        h.host.Step();
        h.host.Move(ScreenOf({to, 0, 0}));
        h.host.Step();
    }
    void Release() {
        h.host.Release();
        h.host.Step();
    }
    GameHost h;
};

TEST(Sound, TracksFollowEachOtherAfterTheirLengthsAndTheOrderRepeats) {
    SoundRoom room;
    const auto order = room.h.host.Get<MusicPlayer>("Music").music;  // shuffled at start
    ASSERT_EQ(order.size(), 3u);
    std::vector<std::pair<float, std::string>> starts;  // (time, track) at every change of clip
    std::shared_ptr<engine::AudioClip> last;
    for (int frame = 0; frame < static_cast<int>(7.0f / kFrame); ++frame) {
        if (room.Music().Clip() != last)
            starts.emplace_back(static_cast<float>(frame) * kFrame, room.Music().Clip()->name);
        last = room.Music().Clip();
        room.h.host.Step();
    }
    ASSERT_GE(starts.size(), 5u);
    float expected = 0.0f;
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(starts[i].second, order[i % 3]->name) << i;
        EXPECT_NEAR(starts[i].first, expected, 2 * kFrame) << i;
        expected += order[i % 3]->length;
    }
}

TEST(Sound, ASingleTrackStartsAgainWhenItsLengthHasPassed) {
    SoundRoom room(R"({"asset": "music/t1.wav"})");
    room.h.host.Step(static_cast<int>(0.6f / kFrame));  // past the end of its 0.5 s
    EXPECT_TRUE(room.Music().IsPlaying());
}

TEST(Sound, TurnOffFadesAtMostAHundredthAFrameDownToSilence) {
    SoundRoom room;
    room.Music().SetVolume(0.05f);
    auto& player = room.h.host.Get<MusicPlayer>("Music");
    player.TurnOff();
    float was = room.Music().Volume();
    int frames = 0;
    for (; room.Music().Volume() > 0.0f && frames < 100; ++frames) {
        room.h.host.Step();
        EXPECT_LE(was - room.Music().Volume(), 0.0101f);
        was = room.Music().Volume();
    }
    EXPECT_EQ(room.Music().Volume(), 0.0f);
    EXPECT_GE(frames, 4);
    player.TurnOff();  // already silent: ends at once
    room.h.host.Step();
    EXPECT_EQ(room.Music().Volume(), 0.0f);
}

TEST(Sound, WithoutTracksTheSceneStaysSilentAndSaysWhy) {
    SoundRoom room("");
    EXPECT_FALSE(room.Music().IsPlaying());
    EXPECT_TRUE(room.h.Log().Contains(engine::LogLevel::Warning, "has no tracks"));
}

TEST(Sound, APressOnTheButtonClicks) {
    SoundRoom room;
    EXPECT_FALSE(room.Click().IsPlaying());
    room.h.host.Press(room.ScreenOf({-2, 1, 0}));
    room.h.host.Step();
    EXPECT_TRUE(room.Click().IsPlaying());
    EXPECT_EQ(room.Click().Clip(), room.h.host.Get<ClickSound>("Click").clickSound);
}

TEST(Sound, TheLeverFollowsThePointerAlongItsTravelAndHoldsExactlyAtItsEnds) {
    struct Case {
        float centre, to, leverX, effects;
    };
    // The travel is one unit either side of the lever's place at start, wherever that is.
    const Case cases[] = {{0, -1, -1, 1.0f}, {0, 0.5f, 0.5f, 0.25f}, {0, 3, 1, 0.0f},
                          {0, -5, -1, 1.0f}, {2, 2, 2, 0.5f},        {2, 1.5f, 1.5f, 0.75f}};
    for (const Case& c : cases) {
        SoundRoom room(R"({"asset": "music/t1.wav"})", c.centre);
        room.DragLever(c.centre, c.to);
        if (std::abs(c.to - c.centre) >= 1.0f) {
            EXPECT_EQ(room.LeverX(), c.leverX)
                << c.centre << " -> " << c.to << ": a drag past the end stops short";
        }
        EXPECT_NEAR(room.LeverX(), c.leverX, kProjection) << c.centre << " -> " << c.to;
        EXPECT_NEAR(room.Click().Volume(), c.effects, kProjection) << c.centre << " -> " << c.to;
        EXPECT_NEAR(room.Music().Volume(), c.effects * 0.1f, kProjection * 0.1f)
            << c.centre << " -> " << c.to;
    }
}

// Held still on the knob for a second, the lever and the volumes stay as they were.
TEST(Sound, ALeverHeldStillDoesNotCreep) {
    SoundRoom room;
    room.h.Prefs().SetFloat("sound", 0.5f);
    room.h.host.Press(room.ScreenOf({0.05f, 0.05f, 0}));
    room.h.host.Step();
    const float volume = room.Click().Volume();
    for (int frame = 0; frame < 60; ++frame) {
        room.h.host.Step();
        ASSERT_EQ(room.LeverX(), 0.0f) << "after " << frame + 1 << " frames";
    }
    EXPECT_EQ(room.Click().Volume(), volume);
    EXPECT_NEAR(volume, 0.5f, 1e-6f);
}

// The spot grabbed stays under the pointer: grabbed right of its middle and moved by 0.3, the lever moves
// by 0.3; moving the pointer across the travel moves nothing.
TEST(Sound, TheLeverKeepsTheSpotItWasGrabbedAtAndIgnoresMovesAcrossItsTravel) {
    SoundRoom room;
    room.DragLever(0.08f, 0.38f);
    EXPECT_NEAR(room.LeverX(), 0.3f, kProjection);
    room.h.host.Move(room.ScreenOf({0.38f, 0.9f, 0}));
    room.h.host.Step();
    EXPECT_NEAR(room.LeverX(), 0.3f, kProjection);
}

// A camera that looks along the travel sees it as a point: the drag moves nothing.
TEST(Sound, ALeverSeenEndOnStaysPut) {
    SoundRoom room(kThreeTracks, 0.0f, R"("position": [-5, 0, 0], "rotation": [0, 90, 0])");
    room.h.host.Press(room.ScreenOf({0, 0, 0}));
    room.h.host.Step();
    room.h.host.Move(room.ScreenOf({0, 0, 0.5f}));
    room.h.host.Step();
    EXPECT_EQ(room.LeverX(), 0.0f);
}

TEST(Sound, TheReleaseStoresVolumesAndLeverWhereverThePointerIs) {
    {
        SoundRoom room;
        room.DragLever(0, 0.5f);
        room.h.host.Move(room.ScreenOf({3, 2, 0}));  // past the end and off the lever
        room.h.host.Step();
        room.Release();
        EXPECT_NEAR(room.h.Prefs().GetFloat("sound"), 0.0f, 1e-4f);  // the right end
        EXPECT_NEAR(room.h.Prefs().GetFloat("music"), 0.0f, 1e-4f);
        EXPECT_NEAR(room.h.Prefs().GetFloat("soundStick"), 1.0f, 1e-4f);
        // Moving the pointer after the release moves nothing.
        room.h.host.Move(room.ScreenOf({-1, 0, 0}));
        room.h.host.Step();
        EXPECT_NEAR(room.LeverX(), 1.0f, 1e-4f);
    }
}

TEST(Sound, TheLeverComesBackToItsStoredPlaceWithinItsTravel) {
    struct Case {
        bool store;
        float stored, leverX;
        float volume = 0.5f;
    };
    // -100 reads as nothing stored; a place past the end (a damaged store) is held at the end. With nothing
    // stored the lever stands where the effects' volume puts it: the loud end at full volume.
    const Case cases[] = {{false, 0, 0},           {true, 0.5f, 0.5f},   {true, -100.0f, 0},
                          {true, 7.0f, 1.0f},      {false, 0, -1, 1.0f}, {false, 0, 0.5f, 0.25f},
                          {true, 0.5f, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        SoundRoom room;  // a profile of its own for each case
        room.h.Prefs().SetFloat("sound", c.volume);
        if (c.store) room.h.Prefs().SetFloat("soundStick", c.stored);
        room.h.host.LoadSceneJson(SoundScene(kThreeTracks, 0.0f));  // the next start
        room.h.host.Step();
        EXPECT_NEAR(room.LeverX(), c.leverX, 1e-4f) << c.stored;
    }
}

}  // namespace
