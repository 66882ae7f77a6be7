/*
 * Plays a timeline against the scene clock. Update moves the time on, advances the running clips,
 * then runs the actions that have come due. Actions and clip events can call Play or Stop on this
 * same player, so the loops guard against being restarted halfway. `run_` changes on every Play
 * and Stop, which is how AdvanceClips notices.
 */
#include "engine/render/TimelinePlayer.h"

#include "engine/render/Animator.h"
#include "engine/render/RuntimeContext.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void TimelinePlayer::Play() {
    // A separate pointer, so assigning the `timeline` field during play has no effect until the
    // next Play.
    playingTimeline_ = timeline;
    clips_.clear();
    ++run_;
    next_ = 0;
    time_ = 0.0f;
    playing_ = playingTimeline_ != nullptr;
    // Runs actions at time 0 at once instead of on the next Update.
    if (playing_) RunDueActions();
}

void TimelinePlayer::Play(std::shared_ptr<Timeline> t) {
    timeline = std::move(t);
    Play();
}

void TimelinePlayer::Stop() {
    playing_ = false;
    clips_.clear();
    ++run_;
}

void TimelinePlayer::Start() {
    // A player already started by a Play call is not sent back to time 0.
    if (playOnAwake && !playing_) Play();
}

void TimelinePlayer::Run(const TimelineAction& a) {
    RuntimeContext ctx(scene());
    if (a.kind == TimelineActionKind::Invoke) {
        EventList list;
        FieldCodec<EventList>::Load(list, a.events, ctx);
        list.Invoke();
        return;
    }
    GameObject& target = ctx.ResolveObject(a.target);
    if (a.kind != TimelineActionKind::Clip) {
        target.SetActive(a.kind == TimelineActionKind::Activate);
        return;
    }
    // Clips on an Animator are handed over to it; the others go into `clips_` and hold this player
    // open until they finish.
    if (auto* animator = target.GetComponent<Animator>()) {
        animator->Play(a.clip);
        return;
    }
    clips_.push_back(std::make_unique<ClipPlayback>());
    clips_.back()->Start(a.clip, target);
}

void TimelinePlayer::RunDueActions() {
    // This copy keeps the timeline, and the action referenced below, alive if the action starts
    // another timeline.
    const auto t = playingTimeline_;
    while (playing_ && playingTimeline_ == t && next_ < t->actions.size() &&
           t->actions[next_].time <= time_) {
        // Moves on before running, so an action that throws is logged once and not retried, and a
        // restart's reset of `next_` is not overwritten.
        const TimelineAction& a = t->actions[next_++];
        try {
            Run(a);
        } catch (const std::exception& e) {
            services().log.Error("timeline '" + t->name + "' at " + std::to_string(a.time) +
                                 " s: " + e.what());
        }
    }
}

// A clip's event may play or stop this player; the clips of an earlier run are then dropped.
void TimelinePlayer::AdvanceClips(float seconds) {
    // Moved out first, because an event may clear or refill `clips_` while this loop walks the
    // list.
    std::vector<std::unique_ptr<ClipPlayback>> running = std::move(clips_);
    clips_.clear();
    const unsigned run = run_;
    for (auto& c : running) {
        c->Advance(seconds);
        if (run_ != run) return;
    }
    std::erase_if(running, [](const std::unique_ptr<ClipPlayback>& c) { return !c->Playing(); });
    for (auto& c : clips_) running.push_back(std::move(c));
    clips_ = std::move(running);
}

void TimelinePlayer::Update() {
    if (!playing_) return;
    const float dt = services().clock.DeltaTime();
    time_ += dt;
    // Clips go before actions, so a clip started by an action below gets its first advance on the
    // next frame.
    AdvanceClips(dt);
    RunDueActions();
    // All three must hold: duration reached, no action left, no clip running. A clip still playing
    // keeps the player going past the duration.
    if (playing_ && time_ >= playingTimeline_->duration && next_ >= playingTimeline_->actions.size() &&
        clips_.empty())
        playing_ = false;
}

void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& t) {
    t.Field("timeline", &TimelinePlayer::timeline)
        .Field("playOnAwake", &TimelinePlayer::playOnAwake)
        .Operation("Play", static_cast<void (TimelinePlayer::*)()>(&TimelinePlayer::Play))
        .Operation("Stop", &TimelinePlayer::Stop);
}

}  // namespace engine
