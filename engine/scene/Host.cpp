#include "engine/scene/Host.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

// Frames longer than this run only this much physics, so that a stall does not snowball.
static constexpr float kMaxPhysicsPerFrame = 1.0f / 3.0f;

Host::Host(const TypeRegistry& types, ProjectSettings project, std::filesystem::path contentRoot,
           HostSettings settings)
    : services_(std::make_unique<Services>(types, std::move(project), std::move(contentRoot),
                                           std::move(settings))) {
    if (services_->settings.seed)
        services_->random.Seed(*services_->settings.seed);
    else
        services_->random.Seed(std::random_device{}());
    if (services_->settings.clockStart) services_->clock.UseSimulatedNow(*services_->settings.clockStart);
}

Host::~Host() {
    // The scene goes first, while the systems and services still exist, and the services go last
    // because the systems are handed them in every hook.
    services_->scenes.UnloadActive();
    systems_.clear();
    services_.reset();
}

HostSystem& Host::AddSystem(std::unique_ptr<HostSystem> system, HostPhase phase) {
    services_->owner.Check("Host::AddSystem");
    const auto after = std::upper_bound(systems_.begin(), systems_.end(), phase,
                                        [](HostPhase p, const PhasedSystem& s) { return p < s.phase; });
    return *systems_.insert(after, PhasedSystem{phase, std::move(system)})->system;
}

void Host::FixedSteps(Scene* scene, float seconds) {
    Services& s = *services_;
    const float step = s.clock.FixedDeltaTime();
    // With a step of 0.02 s, a 0.05 s frame runs two steps and leaves 0.01 s for the next frame. A
    // 2 s stall adds only a third of a second. The small tolerance below lets a sum that rounding
    // left just short of a step still count as one.
    accumulator_ += std::min(seconds, kMaxPhysicsPerFrame);
    while (accumulator_ >= step - 1e-6f) {
        accumulator_ -= step;
        s.clock.SetInFixedStep(true);
        if (scene) scene->FixedUpdate();
        for (auto& sys : systems_) sys->Simulate(s, *scene, step);
        s.clock.SetInFixedStep(false);
    }
}

bool Host::Frame(float seconds) {
    Services& s = *services_;
    s.clock.BeginFrame(s.scenes.Paused() ? 0.0f : seconds);
    s.input.BeginFrame();
    for (auto& sys : systems_) sys->PollInput(s);
    if (s.scenes.Paused()) return PausedFrame();
    if (s.scenes.HasPending()) {
        if (Scene* old = s.scenes.Active())
            for (auto& sys : systems_) sys->SceneUnloading(s, *old);
        s.scenes.ApplyPending();
    }
    Scene* scene = s.scenes.Active();
    if (scene) {
        scene->RunPendingStarts();
        for (auto& sys : systems_) sys->AfterStarts(s, *scene);
        FixedSteps(scene, s.clock.DeltaTime());
        for (auto& sys : systems_) sys->PointerEvents(s, *scene);
        scene->Update();
        scene->ResumeRoutines();
        for (auto& sys : systems_) sys->Render(s, *scene);
        scene->ProcessDestroyQueue();
    }
    for (auto& sys : systems_) sys->EndFrame(s);
    s.failures.EndFrame();
    s.log.DeliverPosted();
    ++framesRun_;
    return !s.scenes.QuitRequested();
}

bool Host::PausedFrame() {
    Services& s = *services_;
    if (Scene* scene = s.scenes.Active())
        for (auto& sys : systems_) sys->Render(s, *scene);
    for (auto& sys : systems_) sys->EndFrame(s);
    s.log.DeliverPosted();
    ++framesRun_;
    return !s.scenes.QuitRequested();
}

}  // namespace engine
