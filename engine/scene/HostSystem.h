#pragma once
// A part of the host that takes part in the frame: input backends, physics, rendering, audio.
// Every hook is optional. The host calls them in the frame order documented in docs/host.md.
namespace engine {

class Services;
class Scene;

class HostSystem {
public:
    virtual ~HostSystem() = default;
    virtual void PollInput(Services&) {}                     // 1: window or scripted events of this frame
    virtual void AfterStarts(Services&, Scene&) {}           // 3: after pending start steps (scripted calls)
    virtual void Simulate(Services&, Scene&, float) {}       // 4: after the components' physics step
    virtual void PointerEvents(Services&, Scene&) {}         // 5: presses on colliders, UI events
    virtual void Render(Services&, Scene&) {}                // 8: drawing, post-processing, GUI
    virtual void EndFrame(Services&) {}                      // 9: after destruction (flush stores)
    virtual void SceneUnloading(Services&, Scene&) {}        // before a scene ends
};

}  // namespace engine
