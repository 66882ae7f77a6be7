#pragma once
// The game host: owns the services and the systems, and runs the only loop. One frame:
//   1 input   2 scene changes   3 start steps of new objects   4 physics steps (fixed step)
//   5 pointer and UI events   6 updates   7 routines   8 rendering and GUI   9 end of frame (destruction)
// Every call into a component is guarded: a failure ends that step only and is logged as an error line.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/scene/HostSystem.h"
#include "engine/scene/Services.h"

namespace engine {

class Host {
public:
    Host(const TypeRegistry& types, ProjectSettings project, std::filesystem::path contentRoot,
         HostSettings settings);
    ~Host();

    Services& services() { return *services_; }
    // Adds a system to run in `phase` (HostSystem.h), after those of that phase added before it. Only the
    // thread that owns the services may add one (checking builds abort otherwise).
    HostSystem& AddSystem(std::unique_ptr<HostSystem> system, HostPhase phase = HostPhase::Platform);

    // Runs one frame that lasted `seconds` of real time. Returns false once quit was requested. While the
    // scene manager is paused (SceneManager::SetPaused), a frame takes input and draws, and nothing else:
    // no time passes, no scene changes, nothing starts, steps, updates or is destroyed.
    bool Frame(float seconds);
    long FramesRun() const { return framesRun_; }

private:
    void FixedSteps(Scene* scene, float seconds);
    bool PausedFrame();

    std::unique_ptr<Services> services_;
    struct PhasedSystem {
        HostPhase phase;
        std::unique_ptr<HostSystem> system;
        HostSystem* operator->() const { return system.get(); }
    };
    std::vector<PhasedSystem> systems_;  // by phase, then in the order added
    float accumulator_ = 0.0f;
    long framesRun_ = 0;
};

}  // namespace engine
