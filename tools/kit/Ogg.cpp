#include "tools/kit/Ogg.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace swirlkit::kit {

namespace {

// The encoder's state, cleared in the reverse order of its making.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Hands every finished packet to the stream and every full page to `out`.
void Drain(Encoder& e, std::vector<std::uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0) Append(out, page);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const Sound& sound, float quality) {
    constexpr int kSerial = 0x5377726C;  // fixed, so that two runs write the same bytes
    constexpr long kChunk = 4096;
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sound.rate, quality) != 0)
        throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(sound.rate) +
                                 " Hz at quality " + std::to_string(quality));
    vorbis_comment_add_tag(&e.comment, "ENCODER", "swirlkit content kit");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, kSerial);
    e.analysing = true;
    std::vector<std::uint8_t> out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end a page of their own, so that the audio starts on a fresh page.
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
    for (std::size_t at = 0; at < sound.samples.size();) {
        const long n = static_cast<long>(
            std::min<std::size_t>(static_cast<std::size_t>(kChunk), sound.samples.size() - at));
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        std::memcpy(buffer[0], sound.samples.data() + at, static_cast<std::size_t>(n) * sizeof(float));
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        Drain(e, out);
        at += static_cast<std::size_t>(n);
    }
    vorbis_analysis_wrote(&e.dsp, 0);
    Drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
    return out;
}

Sound DecodeOgg(const std::vector<std::uint8_t>& bytes) {
    int channels = 0, rate = 0;
    short* raw = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &raw);
    const std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    if (frames < 0 || channels < 1 || !raw) throw std::runtime_error("not an Ogg Vorbis file");
    Sound s;
    s.rate = rate;
    s.samples.resize(static_cast<std::size_t>(frames));
    for (std::size_t f = 0; f < s.samples.size(); ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += static_cast<float>(
                       raw[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]) /
                   32768.0f;
        s.samples[f] = sum / static_cast<float>(channels);
    }
    return s;
}

}  // namespace swirlkit::kit
