// The advertising service through its frame-loop system: readiness by --ads mode, videos that end by
// themselves or by their close control, callbacks only from the frame loop, input kept from the game.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/platform/AdService.h"
#include "engine/platform/AdSystem.h"
#include "engine/platform/VideoCardLayout.h"
#include "engine/platform/VideoCatalogue.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

using engine::AdsMode;
using engine::ShowResult;
using engine::test::TempFolder;

namespace {

// Counts what the game sees of the pointer.
class PointerWatch : public engine::Component {
public:
    // The counters run up over the whole life of the scene and are not reset, so a test compares
    // them with totals or with an earlier reading.
    int presses = 0, releases = 0, heldFrames = 0;
    // Each flag is a bool added as 0 or 1, so a press or a release adds one in the frame that
    // reports it, while heldFrames grows by one for each frame the pointer stays down.
    void Update() override {
        const auto& in = services().input;
        presses += in.PointerPressed();
        releases += in.PointerReleased();
        heldFrames += in.PointerHeld();
    }
};

// Kept apart from Recorder, which holds only a reference to it, so a Heard has to outlive the
// Recorder that writes into it.
struct Heard {
    std::vector<std::string> log;
};

// Turns each callback into one line of text in the order of the calls, so a test can compare
// order, placement and result at once. A failed show of getBox, for example, ends with "finished
// getBox Failed".
class Recorder : public engine::AdListener {
public:
    explicit Recorder(Heard& h) : heard(h) {}
    void OnAdReady(const std::string& p) override { heard.log.push_back("ready " + p); }
    void OnAdError(const std::string& m) override { heard.log.push_back("error " + m); }
    void OnAdStarted(const std::string& p) override { heard.log.push_back("started " + p); }
    void OnAdFinished(const std::string& p, ShowResult r) override {
        heard.log.push_back("finished " + p + " " + engine::ToString(r));
    }
    Heard& heard;
};

// Sets short, known timings from which the tests count frames: ready after 0.5 s, close control
// after 2 s, "video" 3 s long and "getBox" 4 s. A default card is added and the problem text
// emptied because a catalogue without cards makes a show fail.
engine::VideoCatalogue Videos() {
    engine::VideoCatalogue c = engine::DefaultVideoCatalogue();
    c.readyDelay = 0.5f;
    c.skipDelay = 2.0f;
    c.placements = {{"video", 3.0f}, {"getBox", 4.0f}};
    c.cards.push_back(engine::VideoCard{});
    c.problem.clear();
    return c;
}

// Joins a test host, the advertising service and a recorder. The member order matters: recorder
// binds to heard and so must be declared after it.
class Ads {
public:
    // The order of the steps counts. PointerWatch is registered while the host is built, because
    // the scene JSON names that type, and InstallAds runs before service() is first asked for the
    // service.
    explicit Ads(AdsMode mode, engine::VideoCatalogue videos = Videos())
        : host([](engine::TypeRegistry& r) { r.Register<PointerWatch>("PointerWatch"); }) {
        engine::InstallAds(host.host(), mode, std::move(videos));
        host.LoadSceneJson(R"({"objects": [{"name": "W", "components": [{"type": "PointerWatch"}]}]})");
        service().AddListener(&recorder);
    }
    engine::AdService& service() { return host.services().Get<engine::AdService>(); }
    PointerWatch& watch() { return host.Get<PointerWatch>("W"); }
    // Takes the position from the same layout function and the current screen size, so a changed
    // layout does not leave the tests pressing an old spot.
    engine::Vec2 Close() {
        const auto& s = host.services().settings;
        return engine::LayOutVideoCard(s.width, s.height).close.Centre();
    }
    // Spends two frames, one that sees the press and one that sees the release. Without a step
    // between them the frame loop would have no frame in which the pointer is down.
    void Tap(const engine::Vec2& at) {
        host.Press(at);
        host.Step();
        host.Release();
        host.Step();
    }

    engine::test::TestHost host;
    Heard heard;
    Recorder recorder{heard};
};

// Converts seconds to frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
// frame, so a product that falls just under a whole number is not cut to one frame less; 0.4 s
// gives 24 and 0.5 s gives 30. It suits lengths of zero or more.
int Seconds(float s) {
    return static_cast<int>(s * 60.0f + 0.5f);
}

}  // namespace

TEST(AdService, ReadinessFollowsTheMode) {
    struct Case {
        AdsMode mode;
        bool initialised, ready;
        std::vector<std::string> heard;
    };
    // The ready lines are expected in the order in which Videos() lists the placements.
    const Case cases[] = {{AdsMode::Ready, true, true, {"ready video", "ready getBox"}},
                          {AdsMode::Unready, true, false, {}},
                          {AdsMode::Off, false, false, {}}};
    for (const Case& c : cases) {
        Ads a(c.mode);
        a.service().Initialize("1234567", false);
        EXPECT_EQ(a.service().IsInitialized(), c.initialised);
        EXPECT_FALSE(a.service().IsReady("getBox"));
        a.host.Step(Seconds(0.4f));
        EXPECT_FALSE(a.service().IsReady("getBox")) << "ready before its delay";
        a.host.Step(Seconds(0.2f));
        EXPECT_EQ(a.service().IsReady("getBox"), c.ready);
        EXPECT_FALSE(a.service().IsReady("noSuchPlacement"));
        EXPECT_EQ(a.heard.log, c.heard);
    }
}

// Pins the exact length. The video starts in the first frame after Show and ends 240 frames later,
// in frame 241. The test looks after 1 + 238 = 239 frames, when it must still play, and again
// after 241.
TEST(AdService, AVideoPlaysItsLengthThenFinishes) {
    Ads a(AdsMode::Ready);
    a.service().Initialize("1234567", false);
    a.host.Step(Seconds(0.5f));
    // Drops the ready lines, so that the log holds nothing but what the show causes.
    a.heard.log.clear();
    a.service().Show("getBox");
    EXPECT_TRUE(a.heard.log.empty()) << "a callback from inside Show";
    // Playing() is set as soon as Show returns, although the started callback waits for the next
    // frame.
    ASSERT_NE(a.service().Playing(), nullptr);
    a.host.Step();
    EXPECT_EQ(a.heard.log, std::vector<std::string>{"started getBox"});
    a.host.Step(Seconds(4.0f) - 2);
    EXPECT_NE(a.service().Playing(), nullptr) << "ended before its length";
    a.host.Step(2);
    EXPECT_EQ(a.service().Playing(), nullptr);
    EXPECT_EQ(a.heard.log.back(), "finished getBox Finished");
    ASSERT_EQ(a.service().Shown().size(), 1u);
    const auto& v = a.service().Shown()[0];
    EXPECT_EQ(v.result, ShowResult::Finished);
    EXPECT_EQ(v.frameEnded - v.frameStarted, Seconds(4.0f));
}

// Takes the close control through three taps: too early, beside it, and on it once it shows. Only
// the last may end the video, and the result is then Skipped instead of Finished.
TEST(AdService, TheCloseControlSkipsOnlyOnceItShows) {
    Ads a(AdsMode::Ready);
    a.service().Initialize("1234567", false);
    a.host.Step(Seconds(0.5f));
    a.service().Show();  // the default placement
    a.host.Step(Seconds(1.0f));
    a.Tap(a.Close());  // before the skip delay: nothing to press yet
    // By now 60 + 2 + 72 = 134 frames have passed, about 2.2 s. That is beyond the 2 s skip delay
    // and well inside the 180 frames of the video, so an end seen below comes from the tap and not
    // from the length.
    a.host.Step(Seconds(1.2f));
    a.Tap({10.0f, 10.0f});  // beside the control
    ASSERT_NE(a.service().Playing(), nullptr);
    a.Tap(a.Close());
    EXPECT_EQ(a.service().Playing(), nullptr);
    EXPECT_EQ(a.heard.log.back(), "finished video Skipped");
    EXPECT_EQ(a.service().Shown().back().result, ShowResult::Skipped);
}

// A show that cannot play still answers like one that can: nothing from inside Show, then in the
// next frame an error followed by a finish with the result Failed. Game code that waits for the
// finish is therefore not left waiting.
TEST(AdService, AShowThatCannotPlayFailsInTheNextFrame) {
    struct Case {
        const char* what;
        AdsMode mode;
        bool initialise;
        const char* placement;
    };
    // The first case calls Initialize as well; it is the Off mode that keeps the service
    // uninitialised.
    const Case cases[] = {{"not initialised", AdsMode::Off, true, "getBox"},
                          {"unready", AdsMode::Unready, true, "getBox"},
                          {"unknown placement", AdsMode::Ready, true, "elsewhere"}};
    for (const Case& c : cases) {
        Ads a(c.mode);
        if (c.initialise) a.service().Initialize("1234567", false);
        a.host.Step(Seconds(0.5f));
        a.heard.log.clear();
        a.service().Show(c.placement);
        EXPECT_TRUE(a.heard.log.empty()) << c.what;
        EXPECT_EQ(a.service().Playing(), nullptr) << c.what;
        a.host.Step();
        // Stops the test here if the count is wrong, because the next lines index the log.
        ASSERT_EQ(a.heard.log.size(), 2u) << c.what;
        // A reverse search limited to position 0 returns 0 only when the text begins with the
        // prefix, so the wording after it stays free.
        EXPECT_EQ(a.heard.log[0].rfind("error ", 0), 0u) << c.what;
        EXPECT_EQ(a.heard.log[1], std::string("finished ") + c.placement + " Failed") << c.what;
    }
}

// The refused show reports its failure under its own placement, "video", while Playing() goes on
// naming "getBox". A listener has to tell the two apart by the placement it is given.
TEST(AdService, ASecondShowWhileOnePlaysFailsAndTheFirstPlaysOn) {
    Ads a(AdsMode::Ready);
    a.service().Initialize("1234567", false);
    a.host.Step(Seconds(0.5f));
    a.service().Show("getBox");
    a.host.Step();
    a.service().Show("video");
    a.host.Step();
    EXPECT_EQ(a.heard.log.back(), "finished video Failed");
    ASSERT_NE(a.service().Playing(), nullptr);
    EXPECT_EQ(a.service().Playing()->placement, "getBox");
}

// Follows a pointer that is already down when the video begins. The game is given a release in the
// video's first frame although the finger has not moved, so it does not keep a drag open; the real
// release later must not count a second time.
TEST(AdService, TheGameSeesNoInputWhileAVideoShows) {
    Ads a(AdsMode::Ready);
    a.service().Initialize("1234567", false);
    a.host.Step(Seconds(0.5f));
    a.host.Press({100.0f, 100.0f});  // held down when the video begins
    a.host.Step(3);
    ASSERT_EQ(a.watch().presses, 1);
    a.service().Show("video");
    a.host.Step();
    EXPECT_EQ(a.watch().releases, 1) << "what the pointer pressed is let go";
    // Read after the frame that lets the pointer go, so growth beyond this number means that input
    // got through to the game.
    const int held = a.watch().heldFrames;
    a.host.Release();
    a.host.Step();
    a.Tap({200.0f, 200.0f});
    a.host.Touches({{10.0f, 10.0f}, {300.0f, 300.0f}});
    a.host.Step(10);
    EXPECT_EQ(a.host.services().input.TouchCount(), 0);
    // Lifts the fingers while the video still plays, so that no touch is left over when the game
    // gets its input back.
    a.host.Touches({});
    EXPECT_EQ(a.watch().presses, 1);
    EXPECT_EQ(a.watch().releases, 1);
    EXPECT_EQ(a.watch().heldFrames, held);
    // The show has already run 1 + 1 + 2 + 10 = 14 frames, so 180 more go past its 3 s. The tap
    // that follows proves that input comes back, taking both counts from 1 to 2.
    a.host.Step(Seconds(3.0f));  // the video is over
    ASSERT_EQ(a.service().Playing(), nullptr);
    a.Tap({200.0f, 200.0f});
    EXPECT_EQ(a.watch().presses, 2);
    EXPECT_EQ(a.watch().releases, 2);
}

// The press lands after 150 frames (2.5 s), when the close control shows, and is still down after
// the video has ended. It has to stay hidden until it is let go; otherwise the game would see held
// frames, or a release without a press.
TEST(AdService, ThePressThatClosesTheVideoNeverReachesTheGame) {
    Ads a(AdsMode::Ready);
    a.service().Initialize("1234567", false);
    a.host.Step(Seconds(0.5f));
    a.service().Show("video");
    a.host.Step(Seconds(2.5f));
    a.host.Press(a.Close());
    a.host.Step(5);  // held on past the video's end
    a.host.Release();
    a.host.Step(2);
    EXPECT_EQ(a.service().Shown().back().result, ShowResult::Skipped);
    EXPECT_EQ(a.watch().presses, 0);
    EXPECT_EQ(a.watch().releases, 0);
    EXPECT_EQ(a.watch().heldFrames, 0);
}

// Registers a listener that throws, one that removes others, and one that records, in that order.
// The exception must be logged without stopping the delivery, and a listener removed during a
// delivery must not be called later in that same delivery.
TEST(AdService, ListenersMayLeaveDuringADeliveryAndAFailingOneIsLogged) {
    struct Leaver : engine::AdListener {
        engine::AdService* ads = nullptr;
        AdListener* other = nullptr;
        int finished = 0;
        // Removes itself and the next listener while the service is still going through its
        // listeners, which is the hard case for that loop.
        void OnAdFinished(const std::string&, ShowResult) override {
            ++finished;
            ads->RemoveListener(this);
            ads->RemoveListener(other);
        }
    };
    struct Thrower : engine::AdListener {
        void OnAdStarted(const std::string&) override { throw std::runtime_error("listener broke"); }
    };
    Ads a(AdsMode::Ready);
    Thrower thrower;
    Leaver leaver;
    Heard late;
    Recorder after(late);
    leaver.ads = &a.service();
    leaver.other = &after;
    // Takes out the recorder that Ads adds by itself, leaving just the three local listeners.
    a.service().RemoveListener(&a.recorder);
    a.service().AddListener(&thrower);
    a.service().AddListener(&leaver);
    a.service().AddListener(&after);
    a.service().Initialize("1234567", false);
    a.host.Step(Seconds(0.5f));
    a.service().Show("video");
    a.host.Step();
    EXPECT_TRUE(a.host.LogLines().Contains(engine::LogLevel::Error, "listener broke"));
    EXPECT_EQ(late.log.back(), "started video") << "a listener after a failing one still hears";
    a.host.Step(Seconds(3.0f));
    EXPECT_EQ(leaver.finished, 1);
    EXPECT_EQ(late.log.back(), "started video") << "removed during the delivery, yet called";
    // The thrower is declared after the Ads object and so is destroyed before it; it must be
    // unregistered first. The other two were already removed during the finish delivery.
    a.service().RemoveListener(&thrower);
}

// Loads three cards of which one has its asset. The other two are dropped and logged as errors
// with their paths, but problem stays empty because a card is left to show.
TEST(VideoCatalogue, ACardWhoseAssetIsMissingIsLeftOutWithItsName) {
    TempFolder content;
    std::filesystem::create_directories(content.Path() / "assets");
    // A single byte is enough: loading the catalogue checks that the asset is there, not that it
    // is an image.
    std::ofstream(content.Path() / "assets/strip.png") << "x";
    std::ofstream(content.Path() / "videos.json")
        << R"({"skipDelay": 3, "placements": [{"name": "getBox", "length": 9}],
        "cards": [{"turntable": "assets/strip.png", "frames": 4, "lines": {"en": "Hello", "ru": "Привет"}},
                  {"turntable": "assets/gone.png"}, {"turntable": "../outside.png"}]})";
    engine::Log log;
    // The log owns the sink, so this pointer is good only as long as the log lives.
    auto* lines = static_cast<engine::MemorySink*>(log.AddSink(std::make_unique<engine::MemorySink>()));
    const auto c = engine::LoadVideoCatalogue(content.Path() / "videos.json", content.Path(), log);
    ASSERT_EQ(c.cards.size(), 1u);
    EXPECT_EQ(c.cards[0].frames, 4);
    EXPECT_EQ(c.cards[0].line.In("ru"), "Привет");
    // A language without a line of its own falls back to the English one.
    EXPECT_EQ(c.cards[0].line.In("de"), "Hello");
    EXPECT_FLOAT_EQ(c.skipDelay, 3.0f);
    ASSERT_NE(c.Placement("getBox"), nullptr);
    EXPECT_FLOAT_EQ(c.Placement("getBox")->length, 9.0f);
    EXPECT_TRUE(lines->Contains(engine::LogLevel::Error, "asset 'assets/gone.png' is missing"));
    EXPECT_TRUE(lines->Contains(engine::LogLevel::Error, "asset '../outside.png' is missing"));
    EXPECT_TRUE(c.problem.empty());
}

// Follows the reason from the loader to the game: the missing asset's path is kept in the
// catalogue's problem and comes out in the error callback just before the failed finish.
TEST(VideoCatalogue, WithNoCardLeftEveryShowFailsNamingWhy) {
    TempFolder content;
    std::ofstream(content.Path() / "videos.json") << R"({"cards": [{"turntable": "assets/gone.png"}]})";
    engine::Log log;
    auto videos = engine::LoadVideoCatalogue(content.Path() / "videos.json", content.Path(), log);
    // With no delay one frame is enough to become ready, so the failure comes from the empty
    // catalogue and not from an early show.
    videos.readyDelay = 0.0f;
    Ads a(AdsMode::Ready, videos);
    a.service().Initialize("1234567", false);
    a.host.Step();
    a.service().Show("getBox");
    a.host.Step();
    ASSERT_GE(a.heard.log.size(), 2u);
    // Counted from the end because the log is not cleared here and may begin with ready lines.
    EXPECT_NE(a.heard.log[a.heard.log.size() - 2].find("assets/gone.png"), std::string::npos);
    EXPECT_EQ(a.heard.log.back(), "finished getBox Failed");
}

// A broken file is logged as a warning that names it, and the same name goes into problem. The
// built-in placements survive, so a show by name can still be answered, but there are no cards.
TEST(VideoCatalogue, AFileThatDoesNotParseKeepsTheBuiltInPlacements) {
    TempFolder content;
    std::ofstream(content.Path() / "videos.json") << "{ not json";
    engine::Log log;
    auto* lines = static_cast<engine::MemorySink*>(log.AddSink(std::make_unique<engine::MemorySink>()));
    const auto c = engine::LoadVideoCatalogue(content.Path() / "videos.json", content.Path(), log);
    EXPECT_NE(c.Placement("getBox"), nullptr);
    EXPECT_TRUE(c.cards.empty());
    EXPECT_NE(c.problem.find("videos.json"), std::string::npos);
    EXPECT_TRUE(lines->Contains(engine::LogLevel::Warning, "videos.json"));
}

// Hostile catalogues: each is refused whole, promptly, with a warning naming the file and what is wrong, and
// the built-in placements and delays stay, so that every video can still be closed.
TEST(VideoCatalogue, AHostileFileLeavesTheBuiltInPlacementsWithAWarning) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const struct {
        const char* what;
        std::string text;  // empty: a FIFO in the file's place
        const char* warning;
    } cases[] = {
        {"a FIFO, never waited on", "", "not a regular file"},
        {"nested 200000 deep", R"({"placements": )" + deep + "}", "256 levels"},
        {"past the size limit", std::string(engine::kMaxVideoCatalogueBytes + 1, ' ') + "{}", "1 MiB"},
        {"a skip delay that never comes", R"({"skipDelay": 1e30})",
         "\"skipDelay\" must be a number from 0 to 600"},
        {"a negative ready delay", R"({"readyDelay": -1})", "\"readyDelay\""},
        {"a delay as text", R"({"skipDelay": "5"})", "\"skipDelay\""},
        {"a video that never ends", R"({"placements": [{"name": "getBox", "length": 1e30}]})",
         "placement 'getBox': \"length\" must be a number above 0 and at most 600"},
        {"a length past any float", R"({"placements": [{"name": "video", "length": 1e300}]})", "\"length\""},
        {"a zero length", R"({"placements": [{"name": "video", "length": 0}]})", "\"length\""},
        {"not an object", "[1, 2]", "a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder content;
        const auto file = content.Path() / "videos.json";
        if (c.text.empty())
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            std::ofstream(file) << c.text;
        engine::Log log;
        auto* lines = static_cast<engine::MemorySink*>(log.AddSink(std::make_unique<engine::MemorySink>()));
        const auto videos = engine::LoadVideoCatalogue(file, content.Path(), log);
        const auto builtIn = engine::DefaultVideoCatalogue();
        EXPECT_FLOAT_EQ(videos.skipDelay, builtIn.skipDelay);
        EXPECT_FLOAT_EQ(videos.readyDelay, builtIn.readyDelay);
        ASSERT_NE(videos.Placement("getBox"), nullptr);
        EXPECT_FLOAT_EQ(videos.Placement("getBox")->length, builtIn.Placement("getBox")->length);
        EXPECT_TRUE(lines->Contains(engine::LogLevel::Warning, file.string())) << videos.problem;
        EXPECT_NE(videos.problem.find(c.warning), std::string::npos) << videos.problem;
    }
}

TEST(VideoCatalogue, ACardWithANumberOutOfRangeIsLeftOutAndTheRestStays) {
    TempFolder content;
    std::filesystem::create_directories(content.Path() / "assets");
    std::ofstream(content.Path() / "assets/strip.png") << "x";
    const struct {
        const char* card;
        const char* error;
    } cases[] = {
        {R"({"turntable": "assets/strip.png", "frames": 1e30})", "\"frames\""},
        {R"({"turntable": "assets/strip.png", "frames": 2.5})", "\"frames\" must be a whole number"},
        {R"({"turntable": "assets/strip.png", "turnSeconds": 1e30})", "\"turnSeconds\""},
        {R"({"turntable": "assets/strip.png", "turnSeconds": 0})", "\"turnSeconds\""},
        {R"({"turntable": "assets/strip.png", "background": [1e300, 0, 0]})",
         "\"r\" must be a number from 0 to 1"},
        {R"({"turntable": "assets/strip.png", "background": [0, 0]})", "\"background\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        std::ofstream(content.Path() / "videos.json")
            << R"({"skipDelay": 2, "cards": [)" << c.card
            << R"(, {"turntable": "assets/strip.png", "frames": 3}]})";
        engine::Log log;
        auto* lines = static_cast<engine::MemorySink*>(log.AddSink(std::make_unique<engine::MemorySink>()));
        const auto videos = engine::LoadVideoCatalogue(content.Path() / "videos.json", content.Path(), log);
        EXPECT_FLOAT_EQ(videos.skipDelay, 2.0f);
        ASSERT_EQ(videos.cards.size(), 1u);
        EXPECT_EQ(videos.cards[0].frames, 3);
        EXPECT_TRUE(lines->Contains(engine::LogLevel::Error, "card 0: ")) << "no error line";
        EXPECT_TRUE(lines->Contains(engine::LogLevel::Error, c.error));
    }
}
