#include "engine/audio/OggDecode.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/audio/SoundHeader.h"
#include "engine/core/SharedLibrary.h"
#include "engine/scene/AssetCache.h"

namespace engine {

struct OggDecoder::Calls {
    SharedLibrary library{"libvorbisfile.so.3"};
    decltype(ov_open_callbacks)* open = library.Get<decltype(ov_open_callbacks)>("ov_open_callbacks");
    decltype(ov_info)* info = library.Get<decltype(ov_info)>("ov_info");
    decltype(ov_read)* read = library.Get<decltype(ov_read)>("ov_read");
    decltype(ov_clear)* clear = library.Get<decltype(ov_clear)>("ov_clear");
};

namespace {

// The file's bytes as libvorbisfile reads them: a cursor over memory.
struct Cursor {
    std::string_view bytes;
    std::size_t at = 0;
};

std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto& c = *static_cast<Cursor*>(source);
    const std::size_t n = size == 0 ? 0 : std::min(count, (c.bytes.size() - c.at) / size);
    std::memcpy(out, c.bytes.data() + c.at, n * size);
    c.at += n * size;
    return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& c = *static_cast<Cursor*>(source);
    const auto size = static_cast<ogg_int64_t>(c.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(c.at)
                                                  : size;
    if (offset < -base || offset > size - base) return -1;
    c.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<Cursor*>(source)->at);
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void Put16(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

}  // namespace

OggDecoder::OggDecoder() : calls_(std::make_unique<Calls>()) {}
OggDecoder::~OggDecoder() = default;

std::string OggDecoder::AsWav(std::string_view ogg) const {
    const SoundHeader header = ReadSoundHeader(ogg);
    if (header.format != SoundHeader::Format::Ogg) throw AssetError("it is not an Ogg Vorbis file");
    // What the header promises, and one largest Vorbis block more: a stream that decodes to more lies.
    const auto block = static_cast<std::uint64_t>(header.channels) * 2u;
    // Never more than 256 MiB, whatever the header says: ten times the game's whole content.
    constexpr std::uint64_t kMostBytes = 256u << 20;
    const std::uint64_t most =
        std::min(kMostBytes, (static_cast<std::uint64_t>(header.seconds * header.frequency) + 8192u) * block);
    Cursor cursor{ogg};
    OggVorbis_File file;
    if (calls_->open(&cursor, &file, nullptr, 0, {Read, Seek, nullptr, Tell}) != 0)
        throw AssetError("the Ogg Vorbis stream does not open");
    std::string pcm;
    std::string failure;
    const vorbis_info* first = calls_->info(&file, -1);
    if (!first || first->channels != header.channels || first->rate != header.frequency)
        failure = "its streams disagree";
    char buffer[8192];
    while (failure.empty()) {
        int stream = 0;
        const long n = calls_->read(&file, buffer, sizeof buffer, 0, 2, 1, &stream);
        if (n == 0) break;
        if (n == OV_HOLE) continue;
        if (n < 0) {
            failure = "the Ogg Vorbis stream does not decode";
        } else if (const vorbis_info* now = calls_->info(&file, stream);
                   !now || now->channels != header.channels || now->rate != header.frequency) {
            failure = "it changes its channels or rate midway";
        } else if (pcm.size() + static_cast<std::size_t>(n) > most) {
            failure = "it decodes to more samples than its header gives it";
        } else {
            pcm.append(buffer, static_cast<std::size_t>(n));
        }
    }
    calls_->clear(&file);
    if (!failure.empty()) throw AssetError(failure);
    std::string wav;
    wav.reserve(44 + pcm.size());
    wav += "RIFF";
    Put32(wav, static_cast<std::uint32_t>(36 + pcm.size()));
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, static_cast<std::uint32_t>(header.channels));
    Put32(wav, static_cast<std::uint32_t>(header.frequency));
    Put32(wav, static_cast<std::uint32_t>(header.frequency) * static_cast<std::uint32_t>(block));
    Put16(wav, static_cast<std::uint32_t>(block));
    Put16(wav, 16);
    wav += "data";
    Put32(wav, static_cast<std::uint32_t>(pcm.size()));
    wav += pcm;
    return wav;
}

}  // namespace engine
