// Feeds arbitrary text to the reader of the preferences file. It must refuse it with PreferencesFormatError
// or return the values; anything else (a crash, a sanitizer report, another exception, a hang, unbounded
// memory) is a finding. Values it returns must survive a write and a second read unchanged, floats to the
// bit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/platform/PreferencesJson.h"

namespace {

bool SameBits(const engine::PreferenceValue& a, const engine::PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a))
        return std::memcmp(x, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

void CheckRoundTrip(const engine::PreferenceMap& values) {
    const engine::PreferenceMap again = engine::DecodePreferences(engine::EncodePreferences(values));
    if (again.size() != values.size()) std::abort();
    for (auto a = values.begin(), b = again.begin(); a != values.end(); ++a, ++b)
        if (a->first != b->first || !SameBits(a->second, b->second)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        CheckRoundTrip(
            engine::DecodePreferences(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const engine::PreferencesFormatError&) {
    }
    return 0;
}
