// The shipped ball-drop level, played for 300 frames from a fixed seed, ends where it ended when the
// golden file was recorded: every object's world pose and the jelly ball's vertices. Speed-ups of the
// frame (transform caching, component lists, layout sharing) must not move anything.
//
// A deliberate change of the ball-drop's behaviour or tuning moves the ball; record the golden again
// and say so in the commit:
//   SWIRLKIT_WRITE_GOLDEN=1 build/ci/bin/balldrop_golden_tests
// (it writes tests/e2e/golden/BallDrop300.json in the source tree, then passes).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "game/toybody/SoftBody.h"
#include "tests/support/GameHost.h"

namespace {

constexpr int kFrames = 300;
constexpr int kPressFrame = 20;     // hold to smash down through the rings...
constexpr int kReleaseFrame = 60;   // ...then let the ball bounce
constexpr std::uint64_t kSeed = 1;
constexpr std::size_t kVertexSamples = 97;  // of each soft body, evenly spread, besides their sum
// Room for rounding that a reordered sum may bring; a real change moves things by far more.
constexpr double kTolerance = 1e-4;

const std::filesystem::path kGolden =
    std::filesystem::path(SWIRLKIT_SOURCE_DIR) / "tests/e2e/golden/BallDrop300.json";

nlohmann::json Numbers(const engine::Vec3& v) {
    return {v.x, v.y, v.z};
}

void Walk(const engine::GameObject& o, nlohmann::json& out) {
    const engine::Transform& t = o.transform();
    const engine::Quat q = t.Rotation();
    out.push_back({{"path", o.Path()},
                   {"active", o.ActiveInHierarchy()},
                   {"position", Numbers(t.Position())},
                   {"rotation", {q.w, q.x, q.y, q.z}}});
    for (const engine::Transform* c : t.Children()) Walk(c->gameObject(), out);
}

nlohmann::json SoftBodies(const engine::Scene& scene) {
    nlohmann::json out = nlohmann::json::array();
    for (engine::Component* c : scene.LiveComponents()) {
        const auto* body = dynamic_cast<const SoftBody*>(c);
        if (!body) continue;
        const auto& v = body->Vertices();
        double sum[3] = {0, 0, 0};
        for (const SoftbodyVertex& x : v)
            for (int i = 0; i < 3; ++i) sum[i] += x.position[i];
        nlohmann::json samples = nlohmann::json::array();
        for (std::size_t k = 0; k < kVertexSamples && !v.empty(); ++k)
            samples.push_back(Numbers(v[k * v.size() / kVertexSamples].position));
        out.push_back({{"path", c->gameObject().Path()},
                       {"vertices", v.size()},
                       {"sum", {sum[0], sum[1], sum[2]}},
                       {"samples", samples}});
    }
    return out;
}

nlohmann::json Play() {
    engine::test::GameHost game(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR});
    game.host.services().random.Seed(kSeed);
    engine::InstallRendering(game.host.host(), engine::RenderMode::Null);
    engine::InstallUi(game.host.host());
    game.host.services().scenes.LoadNow("BallDrop");
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame == kPressFrame) game.host.Press({270, 300});
        if (frame == kReleaseFrame) game.host.Release();
        game.host.Step();
    }
    nlohmann::json objects = nlohmann::json::array();
    for (const engine::GameObject* r : game.host.scene().Roots()) Walk(*r, objects);
    return {{"objects", objects}, {"softBodies", SoftBodies(game.host.scene())}};
}

// Compares numbers within kTolerance and everything else exactly; `where` names the first difference.
bool Same(const nlohmann::json& want, const nlohmann::json& have, const std::string& where,
          std::string& why) {
    if (want.is_number() && have.is_number()) {
        const double a = want.get<double>(), b = have.get<double>();
        if (std::abs(a - b) <= kTolerance * std::max(1.0, std::abs(a))) return true;
        why = where + ": " + std::to_string(a) + " became " + std::to_string(b);
        return false;
    }
    if (want.type() != have.type() || want.size() != have.size()) {
        why = where + ": " + want.dump().substr(0, 200) + " became " + have.dump().substr(0, 200);
        return false;
    }
    if (want.is_array()) {
        for (std::size_t i = 0; i < want.size(); ++i) {
            const std::string label =
                want[i].contains("path") ? want[i]["path"].get<std::string>() : std::to_string(i);
            if (!Same(want[i], have[i], where + "/" + label, why)) return false;
        }
        return true;
    }
    if (want.is_object()) {
        for (const auto& [key, value] : want.items()) {
            if (!have.contains(key)) {
                why = where + ": '" + key + "' is missing";
                return false;
            }
            if (!Same(value, have[key], where + "." + key, why)) return false;
        }
        return true;
    }
    if (want == have) return true;
    why = where + ": " + want.dump() + " became " + have.dump();
    return false;
}

}  // namespace

TEST(BallDropGolden, ThreeHundredFramesEndWhereTheyDidWhenRecorded) {
    const nlohmann::json have = Play();
    ASSERT_FALSE(have["softBodies"].empty()) << "the ball wears no soft skin: the golden would not cover it";
    if (const char* write = std::getenv("SWIRLKIT_WRITE_GOLDEN"); write && *write) {
        std::filesystem::create_directories(kGolden.parent_path());
        std::ofstream(kGolden) << have.dump(1) << "\n";
        GTEST_SKIP() << "recorded " << kGolden;
    }
    std::ifstream in(kGolden);
    ASSERT_TRUE(in) << kGolden << " is missing; record it (see the top of this file)";
    const nlohmann::json want = nlohmann::json::parse(in);
    std::string why;
    EXPECT_TRUE(Same(want, have, "", why)) << why;
}
