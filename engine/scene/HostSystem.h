#pragma once
// A part of the host that takes part in the frame: input backends, physics, rendering, audio.
// Every hook is optional. The host calls them in the frame order documented in docs/host.md.
namespace engine {

class Services;
class Scene;

// Where a system stands among the others. In every hook below, the host calls the systems of an earlier
// phase first, and those of one phase in the order they were added: a system that must see what another
// did in the same hook says so by its phase, whatever the order in which they were installed.
enum class HostPhase {
    Window,     // the window's events: sizes, focus, quitting, the input the window reports
    Input,      // input from elsewhere (scripts, tests), after the window's, so that it wins
    Platform,   // the device's services: storage, advertising, notifications, sound
    Physics,    // the simulation, then presses on colliders
    Interface,  // user-interface events
    Render,     // drawing, post-processing, the GUI
    Last,       // what watches all the others (measurements in tests and benchmarks)
};

class HostSystem {
public:
    virtual ~HostSystem() = default;
    virtual void PollInput(Services&) {}                // 1: window or scripted events of this frame
    virtual void AfterStarts(Services&, Scene&) {}      // 3: after pending start steps (scripted calls)
    virtual void Simulate(Services&, Scene&, float) {}  // 4: after the components' physics step
    virtual void PointerEvents(Services&, Scene&) {}    // 5: presses on colliders, UI events
    virtual void Render(Services&, Scene&) {}           // 8: drawing, post-processing, GUI
    virtual void EndFrame(Services&) {}                 // 9: after destruction (flush stores)
    virtual void SceneUnloading(Services&, Scene&) {}   // before a scene ends
};

}  // namespace engine
