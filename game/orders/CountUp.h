#pragma once
// The payout label's count-up: every frame one more incrementer joins; each adds 0.1 to the shown value
// and then waits `smoothTime` seconds (to the first frame at which that has passed) before adding again,
// until the value reaches the payout, which it is then set to. The incrementers are kept as their
// next-step times rather than as one waiting routine each.
#include <vector>

class CountUp {
public:
    // A new incrementer makes its first step at once, at game time `now`, in frame `frame`.
    void Join(float& value, float target, double now, long frame, float smoothTime);
    // Steps every incrementer whose wait is over (never one that joined or stepped in this frame).
    void Resume(float& value, float target, double now, long frame, float smoothTime);
    std::size_t Active() const { return steps_.size(); }

private:
    struct Incrementer {
        double due;
        long frame;
    };
    // One step: true when the incrementer waits again, false when it ended.
    static bool Step(float& value, float target);

    std::vector<Incrementer> steps_;
};
