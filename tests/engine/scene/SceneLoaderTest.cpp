#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneReport.h"
#include "tests/engine/scene/Probes.h"
#include "tests/support/TestHost.h"

using engine::test::TestHost;

namespace {

struct BadScene {
    const char* what;
    std::string json;
    const char* message;  // a part of the error text
};

// Builds depth + 1 objects, each the only child of the one before: depth 1 gives {"objects":
// [{"name": "n", "children": [{"name": "n"}]}]}. The first loop leaves every object open and the
// second closes them from the inside out.
std::string Nested(int depth) {
    std::string s = R"({"name": "n")";
    for (int i = 0; i < depth; ++i) s += R"(, "children": [{"name": "n")";
    for (int i = 0; i < depth; ++i) s += "}]";
    return R"({"objects": [)" + s + "}]}";
}

}  // namespace

TEST(SceneLoader, RefusesBadScenesNamingFileObjectAndField) {
    // Some cases sit just beyond one particular limit. 18446744073709551615 is 2^64 - 1, and 1e39
    // and -1e300 fit a double but exceed a float's maximum of about 3.4e38. Nested(100) puts 101
    // objects inside one another, yet its 203 levels of arrays and objects stay under the JSON
    // limit of 256, so the limit of 64 on children is the one reported.
    const BadScene cases[] = {
        {"malformed JSON", R"({"objects": [)", "malformed JSON"},
        {"not a scene", R"([1, 2])", "needs {\"name\""},
        {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object 'A': unknown component type 'Nope'"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"cnt": 1}}]}]})",
         "field 'cnt'"},
        {"wrong field type",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": "x"}}]}]})",
         "object 'A', component 'Probe', field 'count': expected an integer"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"other": {"ref": "A/Z"}}}]}]}]})",
         "object 'A/B', component 'Probe', field 'other': reference to 'A/Z'"},
        {"bad list element",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"colors": [[1, 0, 0], "red"]}}]}]})",
         "element 1"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key \"colour\""},
        {"unknown tag", R"({"objects": [{"name": "A", "tag": "Boss"}]})", "\"tag\""},
        {"unknown layer", R"({"objects": [{"name": "A", "layer": "Lava"}]})", "\"layer\""},
        {"integer past 2^63",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 18446744073709551615}}]}]})",
         "field 'count': integer out of the 32-bit range"},
        {"number past a float",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"colors": [[1e39, 0, 0]]}}]}]})",
         "element 0: number past a float's range"},
        {"a position past a float",
         R"({"objects": [{"name": "A", "transform": {"position": [0, -1e300, 0]}}]})",
         "transform \"position\" must be [x, y, z]"},
        {"a huge unknown key", R"({"objects": [{"name": "A", ")" + std::string(1 << 20, 'k') + R"(": 1}]})",
         "unknown key \"kkkkkkkkkk"},
        {"deep children", Nested(100), "deeper than 64"},
        {"deep JSON in a field",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": )" +
             std::string(100000, '[') + std::string(100000, ']') + "}}]}]}",
         "scenes/Bad.json: arrays and objects nested deeper than 256 levels, the limit"},
        {"event on missing operation",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"events": [{"target": "A", "component": "Probe", "call": "Fly"}]}}]}]})",
         "no operation 'Fly'"},
        {"event with wrong arguments",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"events": [{"target": "A", "component": "Probe", "call": "Add", "args": []}]}}]}]})",
         "takes 1 argument"},
        {"missing template",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"spawn": {"template": "templates/None.json"}}}]}]})",
         "templates/None.json"},
    };
    for (const BadScene& c : cases) {
        // A fresh host for each case has no active scene, so the null check at the end shows that
        // the failed load installed nothing.
        TestHost host(probes::Register);
        try {
            host.LoadSceneJson(c.json, "scenes/Bad.json");
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const engine::SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find("scenes/Bad.json"), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            // One key above is a megabyte long; the cap makes sure that a message quotes no more
            // than a short piece of an oversized name or value.
            EXPECT_LT(std::string(e.what()).size(), 400u) << c.what << ": the message holds the value";
        }
        EXPECT_EQ(host.services().scenes.Active(), nullptr) << c.what;
    }
}

TEST(SceneLoader, AFailedLoadLeavesTheCurrentSceneAlone) {
    TestHost host(probes::Register);
    host.LoadSceneJson(R"({"objects": [{"name": "Keep"}]})");
    // The bad scene must be refused before the current one is torn down, since Keep has to be
    // found after the throw.
    EXPECT_THROW(host.LoadSceneJson(R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"),
                 engine::SceneLoadError);
    EXPECT_NE(host.scene().Find("Keep"), nullptr);
}

TEST(SceneLoader, TemplatesMayReferToEachOtherAndThemselves) {
    TestHost host(probes::Register);
    host.WriteContent(
        "templates/A.json",
        R"({"name": "A", "components": [{"type": "Probe", "fields": {"spawn": {"template": "templates/B.json"}}}]})");
    host.WriteContent(
        "templates/B.json",
        R"({"name": "B", "components": [{"type": "Probe", "fields": {"spawn": {"template": "templates/A.json"}}}]})");
    // A refers to B and B back to A, so loading must not follow references without end.
    auto a = host.services().loader.LoadTemplate("templates/A.json");
    ASSERT_TRUE(a);
    // The template loads without a scene, but Instantiate needs one to put the object in.
    host.LoadSceneJson(R"({"objects": [{"name": "S"}]})");
    auto& made = host.scene().Instantiate(*a);
    auto* p = made.GetComponent<probes::Probe>();
    ASSERT_TRUE(p->spawn);
    EXPECT_EQ(p->spawn->file, "templates/B.json");
}

TEST(SceneLoader, AHugeArrayIsReadWithoutTrouble) {
    TestHost host(probes::Register);
    std::string colors = "[";
    // The comma goes before every element but the first. The text reaches about two million
    // characters at shallow nesting, so the depth limit does not come into play.
    for (int i = 0; i < 200000; ++i) colors += std::string(i ? "," : "") + "[0,0,0,1]";
    colors += "]";
    host.LoadSceneJson(
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"colors": )" + colors +
        "}}]}]}");
    EXPECT_EQ(host.Get<probes::Probe>("A").colors.size(), 200000u);
}

TEST(SceneLoader, ReportListsObjectsComponentsAndPublicFields) {
    TestHost host(probes::Register);
    host.LoadSceneJson(R"({"objects": [
      {"name": "A", "layer": "Painable", "transform": {"position": [1, 2, 3]},
       "components": [{"type": "Probe", "enabled": false, "fields": {"count": 7, "other": {"ref": "B"}}}]},
      {"name": "B"}
    ]})");
    // The report turns names into plain values: layer Painable comes out as its number 9, and the
    // reference to B as the path "B".
    const auto report = engine::ReportObjects(host.scene());
    ASSERT_EQ(report.size(), 2u);
    const auto& a = report[0];
    EXPECT_EQ(a["path"], "A");
    EXPECT_EQ(a["layer"], 9);
    EXPECT_EQ(a["position"][2], 3.0);
    const auto& probe = a["components"][0];
    EXPECT_EQ(probe["type"], "Probe");
    EXPECT_EQ(probe["enabled"], false);
    EXPECT_EQ(probe["fields"]["count"], 7);
    EXPECT_EQ(probe["fields"]["other"], "B");
    // The scene does not set events, yet the field is reported, as an array.
    EXPECT_TRUE(probe["fields"]["events"].is_array());
}
