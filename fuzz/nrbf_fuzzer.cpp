// Feeds arbitrary bytes to the MS-NRBF reader. The reader must refuse them with NrbfError or return a value;
// anything else (a crash, a sanitizer report, another exception, a hang, unbounded memory) is a finding. A
// value it returns must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/platform/Nrbf.h"

namespace {

const engine::NrbfReadOptions kOptions{{"Settings+Languages"}};

void CheckRoundTrip(const engine::NrbfValue& value) {
    std::vector<std::uint8_t> written;
    try {
        written = engine::NrbfWrite(value);
    } catch (const engine::NrbfError&) {
        return;  // read-only forms, such as an empty library name
    }
    if (engine::NrbfRead(written, kOptions) != value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::NrbfValue value = engine::NrbfRead(std::span(data, size), kOptions);
        (void)engine::ToString(value);
        CheckRoundTrip(value);
    } catch (const engine::NrbfError&) {
    }
    return 0;
}
