#pragma once
// Hears what the mixer output sends to the device, without a sound card: for the life of this object SDL
// uses its "disk" audio driver, which writes every buffer the device would play into a file of a temporary
// folder, in the device's own format, at a real device's pace (it sleeps a buffer's length per buffer).
// Make it before the MixerAudioOutput and read Samples() after that output has gone (closing the device
// writes the last buffer).
//   DiskAudioCapture capture;
//   { engine::MixerAudioOutput out; ... }
//   std::vector<float> heard = capture.Samples();
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace engine::test {

class DiskAudioCapture {
public:
    DiskAudioCapture()
        : driver_(Get("SDL_AUDIODRIVER")),
          file_(Get("SDL_DISKAUDIOFILE")),
          path_(folder_.Path() / "heard.raw") {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    }
    ~DiskAudioCapture() {
        Put("SDL_AUDIODRIVER", driver_);
        Put("SDL_DISKAUDIOFILE", file_);
    }
    DiskAudioCapture(const DiskAudioCapture&) = delete;
    DiskAudioCapture& operator=(const DiskAudioCapture&) = delete;

    // Interleaved samples as 32-bit floats, the mixer output's device format. Throws when nothing was
    // written (no device opened on the disk driver).
    std::vector<float> Samples() const {
        std::ifstream in(path_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.empty())
            throw std::runtime_error("the disk audio driver wrote nothing to " + path_.string());
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    // How much the device has played so far, in seconds of `rate` frames of `channels` float samples: the
    // driver's own clock, which falls behind the wall clock when the machine is busy. Up to the file's
    // write buffer (a few milliseconds) behind what the device was given.
    double PlayedSeconds(int rate, int channels) const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(path_, error);
        if (error) return 0.0;
        return static_cast<double>(bytes) / (sizeof(float) * static_cast<double>(channels) * rate);
    }

private:
    static std::optional<std::string> Get(const char* name) {
        const char* v = ::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::optional<std::string> driver_, file_;
    TempFolder folder_;
    std::filesystem::path path_;
};

}  // namespace engine::test
