#pragma once
// The advertising service for video advertisements. This is the game's own local service, with no
// network and nothing downloaded: a "video" is a full-screen card that the game draws over everything
// (a toy of the game's own catalogue turning, a line in the player's language, a progress bar, and a
// close control once the skip delay has passed). It ends by itself after its placement's length
// (Finished) or when the player closes it (Skipped). While it shows it takes all input.
//
// The command line's --ads picks the service's state: ready (initialises; every placement becomes ready
// `readyDelay` seconds later, with a ready callback each), unready (initialises, nothing ever ready),
// off (never initialises).
//
// Callbacks go to the listeners only from the frame loop (AdSystem, step 3 of the frame), on the main
// thread, never from inside Show: a Show that cannot play reports its error and a Failed finish in the
// next frame. A listener may add or remove listeners from inside a callback; one removed during a
// delivery gets no further callback of it. Listeners must remove themselves before they are destroyed.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/VideoCatalogue.h"
#include "engine/scene/HostSettings.h"
#include "engine/scene/Services.h"

namespace engine {

class Input;

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ToString(ShowResult result);

class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnAdReady(const std::string& /*placement*/) {}
    virtual void OnAdError(const std::string& /*message*/) {}
    virtual void OnAdStarted(const std::string& /*placement*/) {}
    virtual void OnAdFinished(const std::string& /*placement*/, ShowResult /*result*/) {}
};

// The video on screen.
struct PlayingVideo {
    std::string placement;
    const VideoCard* card = nullptr;
    double elapsed = 0.0;  // seconds shown so far (real time)
    float length = 0.0f;   // seconds it plays unless closed
    bool CanClose(float skipDelay) const { return elapsed >= skipDelay; }
};

// One show, for the run report. A show that failed has the same start and end frame.
struct VideoRecord {
    std::string placement;
    ShowResult result = ShowResult::Failed;
    long frameStarted = 0, frameEnded = -1;  // -1 while it plays
};

class AdService final : public Service {
public:
    explicit AdService(AdsMode mode, VideoCatalogue catalogue = DefaultVideoCatalogue());

    // Starts the service with the game identifier (seven decimal digits) and the test-mode flag (the card
    // then carries a "test" mark). With --ads off it stays uninitialised; a second call changes only
    // the identifier and the flag.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized_; }
    bool IsReady(const std::string& placement) const;
    // Shows a video of the default placement, or of a named one.
    void Show();
    void Show(const std::string& placement);

    void AddListener(AdListener* listener);
    void RemoveListener(AdListener* listener);

    // The language of the card's texts ("en", "ru"); English until set.
    void SetLanguage(std::string code) { language_ = std::move(code); }
    const std::string& Language() const { return language_; }

    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }
    AdsMode Mode() const { return mode_; }
    // The switch for tests: the state the service is in from now on. Off leaves it uninitialised, unready
    // takes its readiness away, ready makes it ready `readyDelay` seconds after it is initialised (again).
    void SetMode(AdsMode mode);
    const VideoCatalogue& Catalogue() const { return catalogue_; }
    const PlayingVideo* Playing() const { return playing_ ? &*playing_ : nullptr; }
    const std::vector<VideoRecord>& Shown() const { return shown_; }

    // The frame loop's part (AdSystem). BeginFrame at the frame's start names the frame (counted from 0)
    // that shows record. Step, once a frame: readiness, the video's time and its close control, then the
    // callbacks. `input` is this frame's; while a video shows it is withheld from the game. The screen is
    // `width` x `height` pixels; `seconds` is the frame's real time.
    void BeginFrame(long frame) { frame_ = frame; }
    void Step(Input& input, float seconds, int width, int height, Log& log);

private:
    struct Callback {
        enum Kind { Ready, Error, Started, Finished } kind;
        std::string text;  // placement, or the error's message
        ShowResult result = ShowResult::Failed;
    };
    void Fail(const std::string& placement, const std::string& message);
    void End(ShowResult result);
    void Deliver(Log& log);
    void Call(AdListener& l, const Callback& c);

    AdsMode mode_;
    VideoCatalogue catalogue_;
    bool initialized_ = false;
    bool ready_ = false;
    double sinceInitialized_ = 0.0;  // seconds
    long frame_ = 0;                 // the frame now running
    bool testMode_ = false;
    std::string gameId_;
    std::string language_ = "en";
    std::optional<PlayingVideo> playing_;
    std::size_t nextCard_ = 0;
    std::vector<AdListener*> listeners_;
    std::deque<Callback> pending_;
    std::vector<VideoRecord> shown_;
};

}  // namespace engine
