#pragma once
// Runs the waiting routines of one scene. Owned by the Scene; components reach it through
// Component::StartRoutine and friends.
#include <cstdint>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Component;
class Log;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Log& log) : log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. `now` is game time in seconds, `frame` the current frame number.
    RoutineHandle Start(Component& owner, Routine routine, double now, long frame);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    // Resumes every routine whose wait is over, in start order; routines started meanwhile wait.
    void ResumeDue(double now, long frame);
    std::size_t Count() const { return live_; }

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        double resumeAt = 0.0;
        long suspendFrame = 0;
        bool stopped = false;
    };
    void Step(std::size_t index, double now, long frame);
    bool Due(const Entry& e, double now, long frame) const;
    void Finish(Entry& e);
    void Compact();

    Log& log_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t runningId_ = 0;
    std::size_t live_ = 0;
};

}  // namespace engine
