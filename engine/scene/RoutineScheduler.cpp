/*
 * Drives routines from their first step to the destruction of their coroutine frames. Start stores
 * an entry and steps it at once; ResumeDue later steps the entries whose wait is over, and Step
 * records the next wait or finishes the entry. A finished entry stays in the vector with a null
 * handle, so indexes hold until Compact runs at the end of ResumeDue. Owners must outlive their
 * unfinished entries, because Finish lowers the owner's routine count.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/ErrorText.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, double now, long frame) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    entries_.push_back(Entry{h, &owner, nextId_++, 0.0, frame, false});
    ++live_;
    ++owner.routineCount_;
    // The id is copied before the step, which may add entries and reallocate the vector.
    const RoutineHandle handle{entries_.back().id};
    Step(entries_.size() - 1, now, frame);
    return handle;
}

bool RoutineScheduler::Due(const Entry& e, double now, long frame) const {
    // Even WaitSeconds{0} suspended in frame 10 resumes in frame 11 at the earliest.
    if (frame <= e.suspendFrame) return false;
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::Seconds: return now >= e.resumeAt;
        case RoutineWait::Kind::Until: return !w.condition || w.condition();
        default: return true;
    }
}

void RoutineScheduler::Step(std::size_t index, double now, long frame) {
    runningId_ = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    h.resume();
    runningId_ = 0;
    Entry& e = entries_[index];  // the vector may have grown during the step
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            log_.Error(FailureText(*e.owner, "routine", ex.what()));
        }
    }
    if (e.stopped || h.done() || h.promise().error) {
        Finish(e);
        return;
    }
    e.suspendFrame = frame;
    const RoutineWait& w = h.promise().wait;
    e.resumeAt = now + (w.kind == RoutineWait::Kind::Seconds ? static_cast<double>(w.seconds) : 0.0);
}

void RoutineScheduler::Finish(Entry& e) {
    if (!e.handle) return;
    e.handle.destroy();
    e.handle = {};
    --e.owner->routineCount_;
    --live_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e.id != handle.id || !e.handle) continue;
        // A frame can't be destroyed while it is executing, so a match with runningId_ is just
        // flagged and Step finishes it once resume returns.
        if (e.id == runningId_)
            e.stopped = true;
        else
            Finish(e);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& e : entries_) {
        if (e.owner != &owner || !e.handle) continue;
        if (e.id == runningId_)
            e.stopped = true;
        else
            Finish(e);
    }
}

void RoutineScheduler::ResumeDue(double now, long frame) {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].handle && Due(entries_[i], now, frame)) Step(i, now, frame);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // Waits until finished entries outnumber live ones by at least 16: 20 entries with 2 live are
    // compacted, with 3 live they are not.
    if (live_ * 2 + 16 > entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
