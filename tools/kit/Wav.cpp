/*
 * Mixes and scales float sounds and converts them to and from 16-bit PCM WAV bytes. Mixing may
 * push samples beyond -1..1; Normalize can bring them back, and EncodeWav clamps what is left.
 * EncodeWav writes a fixed 44-byte header for one channel, while DecodeWav walks the chunks, needs
 * the format before the data and keeps the file's rate.
 */
#include "tools/kit/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace swirlkit::kit {

// The rate of other is not consulted, so both sounds must share one. A negative start counts as 0.
void Sound::Mix(const Sound& other, double at, float gain) {
    const auto start = static_cast<std::size_t>(std::max(0.0, at) * rate + 0.5);
    if (samples.size() < start + other.samples.size()) samples.resize(start + other.samples.size(), 0.0f);
    for (std::size_t i = 0; i < other.samples.size(); ++i) samples[start + i] += other.samples[i] * gain;
}

void Sound::Normalize(float peak) {
    float most = 0.0f;
    for (float s : samples) most = std::max(most, std::abs(s));
    // Silence is left alone, since its peak of 0 would be a divisor.
    if (most > 0.0f)
        for (float& s : samples) s *= peak / most;
}

namespace {

// Little-endian, byte by byte.
template <class T>
void Put(std::vector<std::uint8_t>& out, T v) {
    const auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(v));
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void Tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Sound& sound) {
    const auto data = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data);
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36 plus the data.
    Tag(out, "RIFF"), Put(out, std::uint32_t{36} + data), Tag(out, "WAVE");
    Tag(out, "fmt "), Put(out, std::uint32_t{16}), Put(out, std::uint16_t{1}), Put(out, std::uint16_t{1});
    Put(out, static_cast<std::uint32_t>(sound.rate)), Put(out, static_cast<std::uint32_t>(sound.rate * 2));
    Put(out, std::uint16_t{2}), Put(out, std::uint16_t{16});
    Tag(out, "data"), Put(out, data);
    // Clamping first makes loud samples saturate instead of wrapping round: 1.5 becomes 32767.
    for (float s : sound.samples) Put(out, static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return out;
}

Sound DecodeWav(const std::vector<std::uint8_t>& b) {
    // Copying avoids unaligned reads, but takes the host's byte order, which must be
    // little-endian.
    auto u32 = [&](std::size_t at) { std::uint32_t v; std::memcpy(&v, b.data() + at, 4); return v; };
    auto u16 = [&](std::size_t at) { std::uint16_t v; std::memcpy(&v, b.data() + at, 2); return v; };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a WAV file");
    Sound s;
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            if (u16(at + 8) != 1) throw std::runtime_error("WAV is not PCM");
            channels = u16(at + 10), s.rate = static_cast<int>(u32(at + 12)), bits = u16(at + 22);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // Channels are still 0 if no format chunk came first, so that case ends here too.
            if (bits != 16 || channels < 1 || channels > 2) throw std::runtime_error("WAV is not 16-bit mono or stereo");
            // A declared size beyond the end of the file is cut to the bytes present, and an
            // incomplete frame is dropped: 10 bytes of stereo give 2 frames.
            const std::size_t frames = std::min<std::size_t>(size, b.size() - at - 8) / (2u * static_cast<std::size_t>(channels));
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c) {
                    std::int16_t v;
                    std::memcpy(&v, b.data() + at + 8 + (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * 2, 2);
                    sum += static_cast<float>(v) / 32768.0f;
                }
                s.samples.push_back(sum / static_cast<float>(channels));
            }
            return s;
        }
        // Chunks are padded to even length, so a 5-byte chunk advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    throw std::runtime_error("WAV has no data");
}

}  // namespace swirlkit::kit
