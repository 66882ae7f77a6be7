#pragma once
// A player of the ball-drop game, with nothing but the pointer: it leaves the ball alone, holds the
// pointer down from the first frame to the last, or plays carefully, holding while the ring part the ball
// is coming down on (and the ring turning under it on the way) is not black, and letting go otherwise.
// While it plays it watches the ball: whether its sphere ever reaches into the solid of a ring, and how far
// it ever stands above the lowest point it has reached.
//   DropBot bot(host);            // on a loaded ball-drop scene
//   DropRecord r = bot.Play(Hand::Careful, 3600, 3);
//   DropBot slower(host, {0.24f, 10.0f});  // sees a quarter of a second late, wants 10 degrees to spare
#include "engine/core/Math.h"

class Torus;
namespace engine {
class Scene;
namespace test {
class TestHost;
}
}  // namespace engine

namespace e2e {

enum class Hand { Off, Hold, Careful };

struct DropRecord {
    bool won = false, lost = false;
    int frames = 0;            // frames played: until the level ended, or the bound
    int entries = 0;           // samples that found the ball's sphere reaching into a solid ring
    int firstEntryFrame = -1;  // the frame of the first of them
    float highestRise = 0.0f;  // world units: the most the ball stood above its lowest point so far
};

// How a careful hand plays: it sees the ring `reaction` seconds late, and holds only while the ring parts
// that can come under the ball before it gets there, and `margin` degrees of turn more, are not black.
struct Care {
    float reaction = 0.06f;  // seconds
    float margin = 8.0f;     // degrees
};

class DropBot {
public:
    explicit DropBot(engine::test::TestHost& host, Care care = {});

    // Plays up to `frameBound` frames, looking at the ball every `sampleEvery` frames. With `toTheEnd` it
    // plays all of them, on past the level's end.
    DropRecord Play(Hand hand, int frameBound, int sampleEvery, bool toTheEnd = false);
    // Lifts the finger when it is down (Play leaves it as its last frame had it).
    void LetGo();

private:
    bool SafeToHold() const;
    const Torus* NextRingBelow(float y) const;
    bool BlackAt(const Torus& ring, const engine::Vec3& point) const;
    void Sample(DropRecord& r, int frame);

    engine::test::TestHost& host_;
    float reactionSteps_;  // physics steps
    float margin_;         // degrees
    bool held_ = false;
    float lowest_ = 0.0f;
};

// Whether the sphere of `radius` about `centre` (world units; 0: the point alone) reaches into the solid of
// a ring or platform that can still be hit (layer 8, collider on): its centre is inside (a ray from it
// crosses that mesh's faces an odd number of times) or a face comes nearer to it than `radius` less a
// graze of 2e-3 (a sphere resting on a face touches it).
bool InsideSolidRing(const engine::Scene& scene, const engine::Vec3& centre, float radius = 0.0f);

}  // namespace e2e
