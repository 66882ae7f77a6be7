// The check sound files pass before the mixer gets them: what it takes, what it refuses and why, and
// that a refused file in the content is a warning naming it and silence, not a scene that fails to load.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/SoundHeader.h"
#include "engine/scene/AssetCache.h"
#include "tests/support/TestHost.h"
#include "tests/support/Wav.h"
#include "tools/kit/Ogg.h"

namespace engine::test {
namespace {

void PutU32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}
void PutU16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xff), s[at + 1] = static_cast<char>(v >> 8);
}

std::string Ogg(double seconds, int rate) {
    swirlkit::kit::Sound s;
    s.rate = rate;
    s.samples.assign(static_cast<std::size_t>(seconds * rate), 0.0f);
    for (std::size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = 0.3f * static_cast<float>((i / 20) % 2);
    const auto bytes = swirlkit::kit::EncodeOgg(s);
    return {bytes.begin(), bytes.end()};
}

// Offsets in tests/support/Wav.h's files: "fmt " body at 20, the extra "LIST" chunk at 36, "data" at 48.
constexpr std::size_t kFmt = 20, kData = 48;

TEST(SoundHeader, ReadsTheShapeAndLengthOfWavAndOgg) {
    const struct {
        const char* what;
        std::string bytes;
        SoundHeader::Format format;
        int rate, channels;
        double seconds;
    } cases[] = {
        {"16-bit mono WAV", Wav(0.5, 22050, 1, 16), SoundHeader::Format::Wav, 22050, 1, 0.5},
        {"8-bit stereo WAV", Wav(1.25, 44100, 2, 8), SoundHeader::Format::Wav, 44100, 2, 1.25},
        {"Ogg Vorbis", Ogg(1.5, 22050), SoundHeader::Format::Ogg, 22050, 1, 1.5},
        {"a short Ogg Vorbis", Ogg(0.01, 44100), SoundHeader::Format::Ogg, 44100, 1, 0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundHeader h = ReadSoundHeader(c.bytes);
        EXPECT_EQ(h.format, c.format);
        EXPECT_EQ(h.frequency, c.rate);
        EXPECT_EQ(h.channels, c.channels);
        EXPECT_NEAR(h.seconds, c.seconds, 1.0 / c.rate);
    }
}

TEST(SoundHeader, RefusesBrokenAndHostileFilesSayingWhy) {
    const std::string wav = Wav(0.1, 22050, 1, 16), ogg = Ogg(0.5, 22050);
    const auto edited = [](std::string s, const std::function<void(std::string&)>& edit) {
        edit(s);
        return s;
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"text", "hello, this is no sound", "neither a WAV nor an Ogg Vorbis"},
        {"an empty file", "", "neither a WAV nor an Ogg Vorbis"},
        {"RIFF of another kind", edited(wav, [](std::string& s) { s.replace(8, 4, "AVI "); }), "not a WAVE"},
        {"a data chunk longer than the file",
         edited(wav, [](std::string& s) { PutU32(s, kData + 4, 0x7fffffff); }),
         "\"data\" chunk runs past the end"},
        {"a cut file", wav.substr(0, wav.size() - 10), "\"data\" chunk runs past the end"},
        {"no channels", edited(wav, [](std::string& s) { PutU16(s, kFmt + 2, 0); }), "0 channels"},
        {"a rate of 5 Hz", edited(wav, [](std::string& s) { PutU32(s, kFmt + 4, 5); }), "rate of 5"},
        {"12-bit samples", edited(wav, [](std::string& s) { PutU16(s, kFmt + 14, 12); }),
         "neither PCM nor float"},
        {"a compressed format", edited(wav, [](std::string& s) { PutU16(s, kFmt, 2); }),
         "neither PCM nor float"},
        {"a wrong block size", edited(wav, [](std::string& s) { PutU16(s, kFmt + 12, 7); }), "block size"},
        {"no data chunk", wav.substr(0, kData), "no data chunk"},
        {"no format chunk", edited(wav, [](std::string& s) { s.replace(12, 4, "junk"); }),
         "data chunk comes before"},
        {"a flipped byte in the first Ogg page",
         edited(ogg, [](std::string& s) { s[40] = static_cast<char>(s[40] ^ 1); }), "fails its checksum"},
        {"a cut Ogg file", ogg.substr(0, ogg.size() - 100), "Ogg pages do not run whole"},
        {"a flipped byte in a middle Ogg page",
         edited(ogg, [](std::string& s) { s[s.size() / 2] = static_cast<char>(s[s.size() / 2] ^ 1); }),
         "Ogg pages do not run whole"},
        {"bytes after the last Ogg page", ogg + "trailing", "Ogg pages do not run whole"},
        {"Ogg pages without Vorbis", edited(ogg, [](std::string& s) { s.replace(0, 4, "OggT"); }),
         "neither a WAV nor an Ogg Vorbis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadSoundHeader(c.bytes);
            ADD_FAILURE() << "taken";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// A WAV whose header promises more than an hour is refused as too long, though every size in it fits.
TEST(SoundHeader, RefusesSoundsOfMoreThanAnHour) {
    std::string wav = Wav(0.0, 1000, 1, 8);
    const std::uint32_t bytes = 3601u * 1000u;
    PutU32(wav, kData + 4, bytes);
    wav.append(bytes, '\x80');
    EXPECT_THROW(ReadSoundHeader(wav), AssetError);
}

struct Output {
    const char* name;
    bool null;
};

class SoundFiles : public ::testing::TestWithParam<Output> {};

TEST_P(SoundFiles, ARefusedOnePlaysAsSilenceWithAWarningNamingIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestHost host(RegisterAudioTypes);
    InstallAudio(host.host(), GetParam().null);
    host.WriteContent("sounds/hostile.wav", "RIFF\xff\xff\xff\x7fWAVEfmt \xff\xff\xff\xff");
    host.LoadSceneJson(
        R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "sounds/hostile.wav"}, "playOnAwake": false}}]}]})");
    auto& source = host.Get<AudioSource>("Music");
    ASSERT_TRUE(source.Clip());
    EXPECT_EQ(source.Clip()->length, 0.0f);
    EXPECT_TRUE(host.LogLines().Contains(LogLevel::Warning, "sounds/hostile.wav"));
    source.Play();
    host.Step(2);
    EXPECT_FALSE(source.IsPlaying());
    for (const auto& line : host.LogLines().Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// The music and the voices ship as Ogg Vorbis: the mixer must decode them as it does WAV files, and both
// outputs play them for the length their header gives.
TEST_P(SoundFiles, AnOggClipPlaysForItsLength) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestHost host(RegisterAudioTypes);
    InstallAudio(host.host(), GetParam().null);
    host.WriteContent("music/short.ogg", Ogg(0.3, 22050));
    host.LoadSceneJson(
        R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "music/short.ogg"}, "playOnAwake": false}}]}]})");
    auto& source = host.Get<AudioSource>("Music");
    ASSERT_TRUE(source.Clip());
    EXPECT_NEAR(source.Clip()->length, 0.3f, 0.001f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    for (int frame = 0; frame < 600 && source.IsPlaying(); ++frame) {
        host.Step(1);
        if (!GetParam().null) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(host.LogLines().Lines().empty()) << host.LogLines().Lines().front().text;
}

INSTANTIATE_TEST_SUITE_P(Backends, SoundFiles,
                         ::testing::Values(Output{"null", true}, Output{"mixer", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::test
