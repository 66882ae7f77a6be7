// The no-network notice of the workshop: shown when the device has no network as the workshop opens, put
// away for the rest of the visit by a tap on it.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/RunSwirlkit.h"

namespace {

const nlohmann::json* ReportedObject(const nlohmann::json& report, const std::string& path) {
    for (const auto& o : report["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

struct NoticeRun {
    nlohmann::json report;
    std::string output;
};

NoticeRun RunWorkshop(const std::string& network, const std::string& events) {
    const auto dir = e2e::TempDir("notice");
    std::ofstream(dir / "in.json") << R"({"events": [)" << events << "]}";
    const auto run =
        e2e::RunSwirlkit("--headless --scene Workshop --frames 30 --seed 2 --network " + network +
                         " --data-dir '" + (dir / "profile").string() + "' --input '" +
                         (dir / "in.json").string() + "' --report '" + (dir / "report.json").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    return {e2e::ReadJson(dir / "report.json"), run.output};
}

void ExpectNoErrors(const NoticeRun& run) {
    for (const auto& line : run.report["log"])
        EXPECT_NE(line["level"], "error") << line["text"].get<std::string>();
}

}  // namespace

TEST(OfflineNoticeRun, ShowsWithoutNetworkAndATapPutsItAway) {
    const NoticeRun untouched = RunWorkshop("off", "");
    const auto* shown = ReportedObject(untouched.report, "HUD/Offline");
    ASSERT_NE(shown, nullptr) << "no notice without network";
    EXPECT_TRUE((*shown)["active"].get<bool>());

    // The second tap lands where the notice was and reaches whatever is behind it.
    const NoticeRun tapped = RunWorkshop("off", R"({"frame": 5, "type": "press", "object": "HUD/Offline"},
        {"frame": 6, "type": "release"}, {"frame": 10, "type": "press", "x": 270, "y": 228},
        {"frame": 11, "type": "release"})");
    EXPECT_EQ(ReportedObject(tapped.report, "HUD/Offline"), nullptr) << "the tap left the notice";
    ExpectNoErrors(tapped);
}

TEST(OfflineNoticeRun, StaysAwayWithANetwork) {
    const NoticeRun online = RunWorkshop("on", "");
    const auto* notice = ReportedObject(online.report, "HUD/Offline");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE((*notice)["active"].get<bool>());
}
