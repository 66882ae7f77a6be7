#pragma once
// Counts the program's heap allocations (operator new), so that a benchmark or a test can show how many
// a step makes. AllocationCount.cpp replaces the global operator new of the program it is linked into:
// link it (swirl_alloc_count) only into a binary of its own.
#include <cstdint>

#include "engine/scene/HostSystem.h"

namespace engine::test {

std::uint64_t AllocationCount();

// Added in HostPhase::Last, counts the allocations of its physics steps: from the end of the frame's
// after-start hooks (just before the first component's physics step) to the end of each simulation.
class StepAllocations : public HostSystem {
public:
    std::uint64_t allocations = 0;
    std::uint64_t steps = 0;

    void AfterStarts(Services&, Scene&) override { mark_ = AllocationCount(); }
    void Simulate(Services&, Scene&, float) override {
        const std::uint64_t now = AllocationCount();
        allocations += now - mark_;
        ++steps;
        mark_ = now;
    }

private:
    std::uint64_t mark_ = 0;
};

}  // namespace engine::test
