#pragma once
// Counts the program's heap allocations (operator new), so that a benchmark can show how many a
// step makes. Allocations.cpp replaces the global operator new of the benchmark it is linked into.
#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
}
