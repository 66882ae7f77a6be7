/*
 * Maps a number to a timeline and hands it to the player beside this component. Both checks throw
 * before anything is played, so a failed call leaves the current playback alone.
 */
#include "game/presentation/TimeLineController.h"

#include <stdexcept>

#include "engine/render/TimelinePlayer.h"
#include "engine/scene/TypeRegistry.h"

void TimeLineController::ChangeTimeLine(int number) {
    // The size is cast to int to compare signed with signed; with an empty list even 0 is refused.
    if (number < 0 || number >= static_cast<int>(timelines.size()))
        throw std::runtime_error("TimeLineController on '" + gameObject().Path() + "' has no timeline " +
                                 std::to_string(number) + " (it has " + std::to_string(timelines.size()) +
                                 ")");
    auto* player = GetComponent<engine::TimelinePlayer>();
    if (!player)
        throw std::runtime_error("TimeLineController on '" + gameObject().Path() +
                                 "' needs a TimelinePlayer on its object");
    player->Play(timelines[static_cast<std::size_t>(number)]);
}

void TimeLineController::Describe(engine::TypeBuilder<TimeLineController>& t) {
    t.Field("timelines", &TimeLineController::timelines)
        .Operation("ChangeTimeLine", &TimeLineController::ChangeTimeLine);
}
