// Audio sources and clips, on the null backend and on SDL_mixer with SDL's dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/MixerAudioOutput.h"
#include "tests/support/TestHost.h"
#include "tests/support/Wav.h"

namespace engine::test {
namespace {

// One row of the test parameters: the name becomes the suffix of the test names, and null is
// handed to InstallAudio to choose the output.
struct Backend {
    const char* name;
    bool null;
};

// Runs every TEST_P below once per backend on a fresh host. A test calls Load first, since Source
// looks up the "Music" object which that scene creates.
class AudioTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // Set before InstallAudio, because SDL reads the variable when it opens the audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        host_ = std::make_unique<TestHost>(RegisterAudioTypes);
        InstallAudio(host_->host(), GetParam().null);
        if (!GetParam().null) {
            // Makes sure the "mixer" runs really use the mixer; with another output installed they
            // would pass without testing it.
            ASSERT_NE(dynamic_cast<MixerAudioOutput*>(&host_->services().Get<AudioOutput>()), nullptr);
        }
        // The lengths matter: the short clip ends within a test's 0.2 s of frames, the long one
        // outlasts them.
        host_->WriteContent("sounds/short.wav", Wav(0.1, 22050, 1, 16));
        host_->WriteContent("sounds/long.wav", Wav(2.0, 44100, 2, 16));
    }
    // fields is the text of a whole JSON object, braces included, pasted in as the component's
    // fields; "{}" leaves them all at their defaults.
    void Load(const std::string& fields) {
        host_->LoadSceneJson(
            R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "fields": )" + fields +
            "}]}]}");
    }
    AudioSource& Source() { return host_->Get<AudioSource>("Music"); }
    std::unique_ptr<TestHost> host_;
};

TEST_P(AudioTest, PlayThenStop) {
    Load(R"({"clip": {"asset": "sounds/long.wav"}, "playOnAwake": false})");
    EXPECT_FALSE(Source().IsPlaying());
    Source().Play();
    EXPECT_TRUE(Source().IsPlaying());
    host_->Step(2);
    EXPECT_TRUE(Source().IsPlaying());
    Source().Stop();
    EXPECT_FALSE(Source().IsPlaying());
}

TEST_P(AudioTest, PlayOnAwakeStartsAndDisablingStops) {
    // playOnAwake is left out and Play is not called, so this also pins the default to on.
    Load(R"({"clip": {"asset": "sounds/long.wav"}})");
    EXPECT_TRUE(Source().IsPlaying());
    Source().SetEnabled(false);
    EXPECT_FALSE(Source().IsPlaying());
}

TEST_P(AudioTest, AClipPlaysForItsLengthAndALoopUntilStopped) {
    Load(R"({"clip": {"asset": "sounds/short.wav"}, "playOnAwake": false})");
    Source().Play();
    auto& looping = host_->scene().CreateObject("Loop").AddComponent<AudioSource>();
    looping.loop = true;
    // The clip is given before Play, since a source without one does not start.
    looping.SetClip(Source().Clip());
    looping.Play();
    host_->Step(12);  // 0.2 s of host time
    // The null backend ends a clip by host time, and the 12 frames above already exceed its 0.1 s.
    // The mixer plays in real time, however fast the frames ran, so it gets 400 ms of actual
    // waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().null ? 0 : 400));
    EXPECT_FALSE(Source().IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
}

TEST_P(AudioTest, VolumeStaysWithinZeroToOne) {
    // Out of range in the scene file, so the limit must also hold for loaded values and not only
    // in SetVolume.
    Load(R"({"clip": {"asset": "sounds/long.wav"}, "volume": 3})");
    EXPECT_FLOAT_EQ(Source().Volume(), 1.0f);
    Source().SetVolume(0.005f);
    // 0.005 - 0.01 is -0.005, which has to end as exactly 0.
    Source().SetVolume(Source().Volume() - 0.01f);
    EXPECT_FLOAT_EQ(Source().Volume(), 0.0f);
    Source().SetVolume(0.25f);
    EXPECT_FLOAT_EQ(Source().Volume(), 0.25f);
    // The volume passed through 0 on the way: silence must not stop the voice.
    EXPECT_TRUE(Source().IsPlaying());
}

TEST_P(AudioTest, ASourceWithoutAClipDoesNothing) {
    Load(R"({})");
    Source().Play();
    EXPECT_FALSE(Source().IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioTest,
                         ::testing::Values(Backend{"null", true}, Backend{"mixer", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AudioClip, TheLengthComesFromTheWavHeader) {
    struct Case {
        double seconds;
        int rate, channels, bits;
    };
    TestHost host;
    // Each round overwrites the same file, so a length kept from an earlier load would show. The
    // cases differ in rate, channels and sample size: the last is 6000 frames at 8000 Hz, 0.75 s.
    for (const Case& c : {Case{0.5, 22050, 1, 16}, Case{1.25, 44100, 2, 16}, Case{0.75, 8000, 1, 8}}) {
        host.WriteContent("s.wav", Wav(c.seconds, c.rate, c.channels, c.bits));
        // The first argument is the file to read, the second the asset name that errors quote.
        const AudioClip clip = AudioClip::Load(host.ContentRoot() / "s.wav", "sounds/s.wav");
        EXPECT_NEAR(clip.length, c.seconds, 1e-4)
            << c.rate << " Hz, " << c.channels << " channel(s), " << c.bits << " bits";
        EXPECT_EQ(clip.frequency, c.rate);
        EXPECT_EQ(clip.name, "s");
    }
}

TEST(AudioClip, ABrokenFileIsAnAssetErrorNamingIt) {
    TestHost host;
    // The content starts like a WAV header but no valid data follows, and the same bytes are tried
    // under both extensions.
    for (const char* file : {"x.wav", "x.ogg"}) {
        host.WriteContent(file, "RIFF????nothing here");
        try {
            AudioClip::Load(host.ContentRoot() / file, std::string("sounds/") + file);
            // Reached only if Load returned without throwing.
            ADD_FAILURE() << file;
        } catch (const AssetError& e) {
            // The file on disk has no "sounds/" before its name, so a match proves that the
            // message quotes the asset name.
            EXPECT_NE(std::string(e.what()).find(std::string("sounds/") + file), std::string::npos)
                << e.what();
        }
    }
}

// While the host is paused every voice is held, and let go when it resumes.
TEST(AudioPause, AHostInTheBackgroundHoldsTheSound) {
    // Notes only the SetPaused calls, in order; the rest are the smallest bodies the interface
    // accepts.
    struct Recorder final : AudioOutput {
        std::vector<bool> calls;
        Voice Play(const AudioClip&, float, bool) override { return 1; }
        void Stop(Voice) override {}
        bool IsPlaying(Voice) const override { return false; }
        void SetVolume(Voice, float) override {}
        void SetPaused(bool paused) override { calls.push_back(paused); }
    };
    TestHost host(RegisterAudioTypes);
    InstallAudio(host.host(), true);
    // Replaced after InstallAudio, which puts in its own output. The host owns the recorder, and
    // the reference stays good for reading it at the end.
    auto& output = host.services().Replace<AudioOutput>(std::make_unique<Recorder>());
    host.LoadSceneJson(R"({"objects": []})");
    host.Step(2);
    host.services().scenes.SetPaused(true);
    host.Step(3);
    host.services().scenes.SetPaused(false);
    host.Step(2);
    // Exactly one call per change: the frames before the pause, during it and after the resume add
    // none. The cast is valid because Replace was given a Recorder.
    EXPECT_EQ(static_cast<Recorder&>(output).calls, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine::test
