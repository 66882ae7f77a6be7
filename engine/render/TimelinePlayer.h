#pragma once
// Plays a timeline: every action whose time has come runs, in order, as the scaled frame time passes.
// With playOnAwake the timeline starts when the player starts. Playing again restarts from time 0.
// The player stops at the timeline's duration, after the clips it started there have had their frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/ClipPlayback.h"
#include "engine/render/Timeline.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class TimelinePlayer : public Component {
public:
    std::shared_ptr<Timeline> timeline;
    bool playOnAwake = true;

    void Play();                             // the `timeline` field's timeline
    void Play(std::shared_ptr<Timeline> t);  // sets `timeline`, then plays it
    void Stop();
    bool IsPlaying() const { return playing_; }
    float Time() const { return time_; }

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<TimelinePlayer>& t);

private:
    void RunDueActions();
    void Run(const TimelineAction& a);
    void AdvanceClips(float seconds);
    std::shared_ptr<const Timeline> playingTimeline_;
    std::vector<std::unique_ptr<ClipPlayback>> clips_;
    std::size_t next_ = 0;
    float time_ = 0.0f;
    bool playing_ = false;
    unsigned run_ = 0;
};

}  // namespace engine
