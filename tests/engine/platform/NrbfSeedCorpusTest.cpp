// The fuzzer's seed corpus holds one file of every value shape, exactly as the writer writes it.
// Run with SWIRLKIT_WRITE_NRBF_CORPUS=1 to (re)write the files after a deliberate change of the format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Nrbf.h"

namespace engine {
namespace {

struct Seed {
    std::string fileName;
    NrbfValue value;
};

std::vector<Seed> Seeds() {
    const std::string library(kNrbfGameAssemblyLibrary);
    return {
        {"int32_0.bin", std::int32_t{0}},
        {"int32_5.bin", std::int32_t{5}},
        {"int32_minus_1.bin", std::int32_t{-1}},
        {"int32_max.bin", std::numeric_limits<std::int32_t>::max()},
        {"boolean_true.bin", true},
        {"boolean_false.bin", false},
        {"datetime_local.bin", NrbfDateTime{638461098000000000, NrbfDateKind::Local}},
        {"datetime_utc.bin", NrbfDateTime{638461098000000000, NrbfDateKind::Utc}},
        {"enum_0.bin", NrbfEnum{"Settings+Languages", library, 0}},
        {"enum_1.bin", NrbfEnum{"Settings+Languages", library, 1}},
        {"enum_other_library.bin", NrbfEnum{"Settings+Languages", "Assembly-CSharp", 1}},
    };
}

TEST(NrbfSeedCorpusTest, HoldsTheWritersBytesOfEveryShape) {
    const std::filesystem::path folder = SWIRLKIT_NRBF_CORPUS_DIR;
    const bool rewrite = std::getenv("SWIRLKIT_WRITE_NRBF_CORPUS") != nullptr;
    for (const Seed& seed : Seeds()) {
        const auto bytes = NrbfWrite(seed.value);
        if (rewrite) {
            std::filesystem::create_directories(folder);
            WriteFileAtomically(folder / seed.fileName, bytes);
        }
        EXPECT_EQ(ReadWholeFile(folder / seed.fileName), bytes) << seed.fileName;
    }
}

}  // namespace
}  // namespace engine
