/*
 * Runs one video at a time and reports on it through a queue. Show either fills playing_ or fails,
 * and in both cases it only adds a record to shown_ and callbacks to pending_. Step then moves
 * readiness and the video's clock forward, ends the video when it is closed or has run its length,
 * and empties the queue to the listeners. Nothing becomes ready until Initialize has run and Step
 * has counted the delay.
 */
#include "engine/platform/AdService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/VideoCardLayout.h"

namespace engine {

const char* ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    return "?";
}

AdService::AdService(AdsMode mode, VideoCatalogue catalogue)
    : mode_(mode), catalogue_(std::move(catalogue)) {}

void AdService::Initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    // The identifier and flag are stored before this test, so they are kept even when the service
    // stays off.
    if (mode_ == AdsMode::Off || initialized_) return;
    initialized_ = true;
    sinceInitialized_ = 0.0;
}

// The delay restarts on every call. After Off, Initialize must be called again before anything can
// become ready; setting Ready on a service that is already ready leaves it so, with no new ready
// callbacks.
void AdService::SetMode(AdsMode mode) {
    mode_ = mode;
    if (mode != AdsMode::Ready) ready_ = false;
    if (mode == AdsMode::Off) initialized_ = false;
    sinceInitialized_ = 0.0;
}

bool AdService::IsReady(const std::string& placement) const {
    return ready_ && catalogue_.Placement(placement) != nullptr;
}

void AdService::Show() {
    Show(catalogue_.defaultPlacement);
}

void AdService::Show(const std::string& placement) {
    if (!initialized_) return Fail(placement, "the advertising service is not initialised");
    if (!IsReady(placement)) return Fail(placement, "no video of placement '" + placement + "' is ready");
    if (playing_) return Fail(placement, "a video is already showing");
    if (catalogue_.cards.empty()) return Fail(placement, "no video can be shown: " + catalogue_.problem);
    // Cards take turns: with three cards the shows use 0, 1, 2, 0. The counter moves only once all
    // checks have passed, so a failed show uses up no card. The pointer refers into
    // catalogue_.cards, which must not change while the video plays.
    const VideoCard* card = &catalogue_.cards[nextCard_++ % catalogue_.cards.size()];
    playing_ = PlayingVideo{placement, card, 0.0, catalogue_.Placement(placement)->length};
    shown_.push_back({placement, ShowResult::Failed, frame_, -1});
    pending_.push_back({Callback::Started, placement});
}

// Listeners get the error first, then the Failed finish.
void AdService::Fail(const std::string& placement, const std::string& message) {
    shown_.push_back({placement, ShowResult::Failed, frame_, frame_});
    pending_.push_back({Callback::Error, message});
    pending_.push_back({Callback::Finished, placement, ShowResult::Failed});
}

void AdService::End(ShowResult result) {
    // The open record need not be the last one. If a video starts in frame 10 and another Show
    // fails in frame 12, the records end with {10, -1} and {12, 12}; the search passes the second
    // and closes the first.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (it->frameEnded < 0) {
            it->result = result;
            it->frameEnded = frame_;
            break;
        }
    // Must come before the reset, which destroys the placement name read here.
    pending_.push_back({Callback::Finished, playing_->placement, result});
    playing_.reset();
}

void AdService::AddListener(AdListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void AdService::RemoveListener(AdListener* listener) {
    std::erase(listeners_, listener);
}

void AdService::Step(Input& input, float seconds, int width, int height, Log& log) {
    if (initialized_) sinceInitialized_ += static_cast<double>(seconds);
    if (initialized_ && mode_ == AdsMode::Ready && !ready_ &&
        sinceInitialized_ >= static_cast<double>(catalogue_.readyDelay)) {
        ready_ = true;
        for (const auto& p : catalogue_.placements) pending_.push_back({Callback::Ready, p.name});
    }
    if (playing_) {
        playing_->elapsed += static_cast<double>(seconds);
        const Vec3 at = input.PointerPosition();
        // The close control is tested first, so a press on it in the very frame the length runs
        // out still counts as Skipped.
        if (input.PointerPressed() && playing_->CanClose(catalogue_.skipDelay) &&
            LayOutVideoCard(width, height).close.Contains({at.x, at.y}))
            End(ShowResult::Skipped);
        else if (playing_->elapsed >= static_cast<double>(playing_->length))
            End(ShowResult::Finished);
        // Comes after the pointer was read, and also runs in the frame the video ends, so the
        // press that closes it does not reach the game.
        input.Withhold();
    }
    Deliver(log);
}

void AdService::Call(AdListener& l, const Callback& c) {
    switch (c.kind) {
        case Callback::Ready:
            l.OnAdReady(c.text);
            break;
        case Callback::Error:
            l.OnAdError(c.text);
            break;
        case Callback::Started:
            l.OnAdStarted(c.text);
            break;
        case Callback::Finished:
            l.OnAdFinished(c.text, c.result);
            break;
    }
}

void AdService::Deliver(Log& log) {
    // Only what was due when the delivery began: a listener that shows again from its callback hears of
    // that show in the next frame, so that no callback can keep a frame from ending.
    for (std::size_t due = pending_.size(); due > 0 && !pending_.empty(); --due) {
        // Copied because pop_front destroys the queued entry before the listeners are called.
        const Callback c = pending_.front();
        pending_.pop_front();
        // Callbacks may change listeners_, so the loop walks a copy and checks the live list
        // before each call. A listener added meanwhile first hears the next callback.
        const auto listeners = listeners_;
        for (AdListener* l : listeners) {
            if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
            try {
                Call(*l, c);
            } catch (const std::exception& e) {
                log.Error(std::string("an advertising listener failed: ") + e.what());
            }
        }
    }
}

}  // namespace engine
