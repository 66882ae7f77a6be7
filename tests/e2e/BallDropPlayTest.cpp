// The shipped ball-drop level played in-process: left alone, held down and by a careful player. The ball
// never goes into a solid ring nor climbs back up the tower. (The climb in difficulty is played in
// BallDropClimbTest.cpp.)
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <map>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Texture.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/UiLayout.h"
#include "game/balldrop/EffectTorus.h"
#include "game/balldrop/GameSettings.h"
#include "game/balldrop/LevelCondition.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/PlayerMovement.h"
#include "game/balldrop/Torus.h"
#include "game/balldrop/TorusCell.h"
#include "game/toybody/PlayerSkin.h"
#include "game/toybody/SkinModel.h"

#include "tests/e2e/DropBot.h"
#include "tests/e2e/DropLevel.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kMinute = 3600;  // frames at 60 a second

// A level of the shipped scene on a fresh profile whose stored level is `level`, with the volumes stored.
struct Level : e2e::DropLevel {
    Level(int seed, int level, float soundVolume = -1.0f, float musicVolume = -1.0f)
        : e2e::DropLevel(seed, level, {}, soundVolume, musicVolume) {}
    float Spacing() { return game.host.Get<LevelManager>("LevelManager").stepLength; }
};

e2e::DropRecord ExpectTheBallStaysOnItsRings(e2e::Hand hand) {
    Level level(1, 0);
    e2e::DropBot bot(level.game.host);
    const e2e::DropRecord r = bot.Play(hand, kMinute, 3, true);
    EXPECT_EQ(r.entries, 0) << "first inside a ring at frame " << r.firstEntryFrame;
    EXPECT_LE(r.highestRise, level.Spacing()) << "the ball climbed back up the tower";
    return r;
}

// The sound effects of the level that have been playing in any frame so far, by their object's name.
struct Ears {
    explicit Ears(Level& l) : level(l) {}
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            level.game.host.Step();
            for (engine::Transform* t : level.game.host.Object("Sounds").transform().Children())
                if (t->gameObject().GetComponent<engine::AudioSource>()->IsPlaying())
                    heard.insert(t->gameObject().Name());
        }
    }
    bool Heard(const std::string& name) const { return heard.count(name) > 0; }
    Level& level;
    std::set<std::string> heard;
};

}  // namespace

// Bounces, breaks, a power-up, the win and the loss are heard, at the effect volume the player chose in the
// workshop; the ball-drop game's own music plays at the music volume.
TEST(BallDropPlay, EveryEventIsHeardAtTheStoredVolumes) {
    Level level(2, 0, 0.4f, 0.05f);
    engine::test::TestHost& host = level.game.host;
    Ears ears(level);
    ears.Step(1);
    for (engine::Transform* t : host.Object("Sounds").transform().Children())
        EXPECT_FLOAT_EQ(t->gameObject().GetComponent<engine::AudioSource>()->Volume(), 0.4f)
            << t->gameObject().Name();
    const auto& music = host.Get<engine::AudioSource>("Music");
    EXPECT_FLOAT_EQ(music.Volume(), 0.05f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Clip()->file.filename(), "balldrop_track.ogg");

    ears.Step(120);
    EXPECT_TRUE(ears.Heard("Bounce"));
    EXPECT_FALSE(ears.Heard("Break")) << "nothing breaks while the ball is left alone";
    host.Press({270, 300});
    for (int f = 0; f < 300 && !ears.Heard("Break"); ++f) ears.Step(1);
    host.Release();
    EXPECT_TRUE(ears.Heard("Break"));

    for (engine::Component* c : host.scene().LiveComponents())
        if (auto* ring = dynamic_cast<Torus*>(c); ring && !dynamic_cast<EffectTorus*>(ring)) {
            ring->gameObject().AddComponent<EffectTorus>().Break(2.0f);
            break;
        }
    ears.Step(2);
    EXPECT_TRUE(ears.Heard("PowerUp"));

    const engine::GameObject* platform = host.scene().FindWithTag("Win");
    ASSERT_NE(platform, nullptr);
    host.Object("Ball").transform().SetPosition(platform->transform().Position() +
                                                engine::Vec3(0, 0.25f, -1.05f));
    ears.Step(5);
    EXPECT_TRUE(ears.Heard("Win"));
    EXPECT_FALSE(ears.Heard("Lose"));

    Level again(2, 0);
    Ears more(again);
    again.game.host.Press({270, 300});
    for (int f = 0; f < kMinute && !more.Heard("Lose"); ++f) more.Step(1);
    EXPECT_TRUE(more.Heard("Lose"));
}

// The hint, the progress bar and the score show over the game but take no press from it.
TEST(BallDropPlay, PressesOverTheBarAndTheLabelsPushTheBall) {
    Level level(1, 0);
    engine::test::TestHost& host = level.game.host;
    host.Step(2);
    const auto& ball = host.Get<PlayerMovement>("Ball");
    for (const char* element :
         {"Canvas/Menu/Plate", "Canvas/Progress", "Canvas/Progress/Second", "Canvas/Score"}) {
        engine::Rect r;
        ASSERT_TRUE(engine::ScreenRectOf(host.Object(element), host.services().settings.ScreenSize(), r));
        host.Press(r.Center());
        host.Step();
        EXPECT_TRUE(ball.Pushing()) << element;
        host.Release();
        host.Step();
        EXPECT_FALSE(ball.Pushing()) << element;
    }
    EXPECT_FALSE(host.Object("Canvas/Menu").ActiveSelf()) << "the first press closed the menu";
}

// The end panels' veil takes the presses on it: a won ball is not pushed through the rings behind it.
TEST(BallDropPlay, PressesOnAnEndPanelAreThePanels) {
    Level level(1, 0);
    engine::test::TestHost& host = level.game.host;
    host.Step(2);
    host.Get<LevelCondition>("LevelManager").Win();
    host.Step();
    engine::Rect veil;
    ASSERT_TRUE(engine::ScreenRectOf(host.Object("Canvas/Win"), host.services().settings.ScreenSize(), veil));
    host.Press({veil.x + 20.0f, veil.Center().y});  // beside the buttons
    host.Step();
    EXPECT_FALSE(host.Get<PlayerMovement>("Ball").Pushing());
    host.Release();
    host.Step();
    EXPECT_FALSE(host.Get<PlayerMovement>("Ball").Pushing());
}

// A press on the "Climbing levels" switch is the menu's: the ball is not pushed, the menu stays, and the level
// is built again the chosen way.
TEST(BallDropPlay, TheClimbSwitchTakesItsPressAndBuildsTheLevelAgain) {
    Level level(1, 9);
    engine::test::TestHost& host = level.game.host;
    host.Step(2);
    const auto speed = [&] { return host.Get<GameSettings>("LevelManager").rotationSpeed; };
    EXPECT_FLOAT_EQ(speed(), 1.85f) << "off, the tenth level turns as the first";
    for (const bool on : {true, false}) {
        engine::Rect r;
        ASSERT_TRUE(engine::ScreenRectOf(host.Object("Canvas/Menu/Climb"), host.services().settings.ScreenSize(), r));
        host.Press(r.Center());
        host.Step();
        EXPECT_FALSE(host.Get<PlayerMovement>("Ball").Pushing());
        host.Release();
        host.Step(3);
        EXPECT_EQ(level.game.Prefs().GetInt("climbingLevels"), on ? 1 : 0);
        EXPECT_FALSE(host.Get<PlayerMovement>("Ball").Pushing()) << "the release pushed the new level's ball";
        EXPECT_TRUE(host.Object("Canvas/Menu").ActiveSelf());
        EXPECT_EQ(speed() != 1.85f, on) << "the tenth level climbs only with the switch on";
    }
}

TEST(BallDropPlay, LeftAloneTheBallStaysOnItsRings) {
    // Nor does waiting win: the gaps of the rings never line up into a staircase the ball falls down alone.
    EXPECT_FALSE(ExpectTheBallStaysOnItsRings(e2e::Hand::Off).won)
        << "left alone a minute, the ball won the level";
}

TEST(BallDropPlay, PlayedCarefullyTheBallStaysOnItsRings) {
    ExpectTheBallStaysOnItsRings(e2e::Hand::Careful);
}

// The toy goes down the tower with the ball: it never catches on a ring's edge and stays behind.
// The level a fresh profile plays, twenty seeds: a player who sees a quarter of a second late and wants ten
// degrees of turn to spare wins nearly all of them, and holding on regardless loses most.
TEST(BallDropPlay, ACarefulPlayerWinsTheDefaultLevelAndHoldingOnLoses) {
    int won = 0, lostHolding = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        Level careful(seed, 0);
        const e2e::DropRecord r = e2e::DropBot(careful.game.host, {0.24f, 10.0f}).Play(e2e::Hand::Careful, kMinute, 6);
        won += r.won ? 1 : 0;
        EXPECT_FALSE(r.lost) << "seed " << seed << ": the careful player met a black spot";
        if (seed > 10) continue;
        Level holding(seed, 0);
        lostHolding += e2e::DropBot(holding.game.host).Play(e2e::Hand::Hold, kMinute, 6).lost ? 1 : 0;
    }
    EXPECT_GE(won, 19);
    EXPECT_GE(lostHolding, 8);
    RecordProperty("won", won);
    RecordProperty("lostHolding", lostHolding);
}

TEST(BallDropPlay, TheToyKeepsUpWithTheBall) {
    Level level(2, 0);
    engine::test::TestHost& host = level.game.host;
    host.Step();
    const engine::Transform& toy =
        host.Get<PlayerSkin>("Ball").CurrentModel()->GetComponent<SkinModel>()->centerBone->transform();
    float worst = 0.0f;
    for (int f = 0; f < 1800; ++f) {
        host.Step();
        worst = std::max(worst, glm::distance(toy.Position(), host.Object("Ball").transform().Position()));
    }
    // A falling ball leads its toy by about a physics step's fall (the joint follows a step behind), and a
    // landing one, which stops just short of the ring a step before it bounces, is overtaken by about as much.
    EXPECT_LT(worst, 0.26f);
}

// How near the camera the flying pieces of broken rings come, and how much of the screen one covers.
struct PieceSight {
    float nearest = 1e9f;  // world units along the view
    float largest = 0.0f;  // share of the screen covered by one piece's bounds
    int pieceFrames = 0;   // pieces seen in flight, once a frame each
};

void LookAtThePieces(engine::test::TestHost& host, PieceSight& sight) {
    const engine::Camera* camera = engine::Camera::Main(host.scene());
    if (!camera) return;
    const engine::Vec2 screen = host.services().settings.ScreenSize();
    for (engine::Component* c : host.scene().LiveComponents()) {
        auto* cell = dynamic_cast<TorusCell*>(c);
        const auto* renderer = cell ? cell->GetComponent<engine::Renderer>() : nullptr;
        engine::Vec3 lo, hi;
        if (!renderer || !cell->IsActiveAndEnabled() || !renderer->LocalBounds(lo, hi)) continue;
        ++sight.pieceFrames;
        // The screen rectangle of the piece's box corners in front of the camera, and the nearest corner.
        engine::Vec2 a(1e9f), b(-1e9f);
        float back = 1e9f;
        for (int k = 0; k < 8; ++k) {
            const engine::Vec3 corner(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
            const engine::Vec3 s =
                camera->WorldToScreenPoint(cell->transform().TransformPoint(corner), screen);
            back = std::min(back, s.z);
            if (s.z > camera->nearClip) a = glm::min(a, engine::Vec2(s)), b = glm::max(b, engine::Vec2(s));
        }
        a = glm::clamp(a, engine::Vec2(0), screen), b = glm::clamp(b, engine::Vec2(0), screen);
        if (a.x >= b.x || a.y >= b.y) continue;  // out of sight
        sight.nearest = std::min(sight.nearest, back);
        if (back <= camera->nearClip) a = engine::Vec2(0), b = screen;  // through the lens: all of it
        sight.largest = std::max(sight.largest, (b.x - a.x) * (b.y - a.y) / (screen.x * screen.y));
    }
}

// Over hundreds of breaks, smashing as a careful player does, no piece comes near the camera nor covers
// more than a small part of the view.
TEST(BallDropPlay, BrokenPiecesNeverCoverTheView) {
    PieceSight sight;
    for (int seed = 1; seed <= 8; ++seed) {
        Level level(seed, seed % 2 ? 0 : 9);
        e2e::DropBot bot(level.game.host);
        for (int frame = 0; frame < kMinute; ++frame) {
            const e2e::DropRecord r = bot.Play(e2e::Hand::Careful, 1, kMinute);
            LookAtThePieces(level.game.host, sight);
            if (r.won || r.lost) break;
        }
    }
    EXPECT_GT(sight.pieceFrames, 10000) << "too few breaks to tell";
    EXPECT_GT(sight.nearest, 2.0f) << "a piece came this near the camera";
    EXPECT_LT(sight.largest, 0.2f) << "one piece covered this share of the screen";
    RecordProperty("nearest", std::to_string(sight.nearest));
    RecordProperty("largest", std::to_string(sight.largest));
}
