#pragma once
// Plays one of its timelines on request: ChangeTimeLine(n) plays timelines[n] on the timeline player of
// the same object. A number outside the list, or no player, fails the call with a message that says so.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
struct Timeline;
template <class T>
class TypeBuilder;
}  // namespace engine

class TimeLineController : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Timeline>> timelines;

    void ChangeTimeLine(int number);
    static void Describe(engine::TypeBuilder<TimeLineController>& t);
};
