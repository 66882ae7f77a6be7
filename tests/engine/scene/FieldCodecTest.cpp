// Every kind of scene-set field, read from a scene file and shown in the run report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Texture.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneReport.h"
#include "tests/support/TestHost.h"

namespace {

enum class FieldMood { Calm, Cross, Glad };

class FieldKinds : public engine::Component {
public:
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    engine::Color c;
    engine::Vec2 v2{0, 0};
    engine::Vec3 v3{0, 0, 0};
    FieldMood mood = FieldMood::Calm;
    engine::Ref<engine::GameObject> object;
    engine::Ref<FieldKinds> component;
    std::shared_ptr<const engine::Prefab> spawn;
    std::shared_ptr<engine::Texture> texture;
    std::vector<int> ints;
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::Color> colors;
    engine::EventList events;

    void Add(int n) { i += n; }

    static void Describe(engine::TypeBuilder<FieldKinds>& t) {
        t.Field("i", &FieldKinds::i)
            .Field("f", &FieldKinds::f)
            .Field("b", &FieldKinds::b)
            .Field("s", &FieldKinds::s)
            .Field("c", &FieldKinds::c)
            .Field("v2", &FieldKinds::v2)
            .Field("v3", &FieldKinds::v3)
            .Field("mood", &FieldKinds::mood)
            .Field("object", &FieldKinds::object)
            .Field("component", &FieldKinds::component)
            .Field("spawn", &FieldKinds::spawn)
            .Field("texture", &FieldKinds::texture)
            .Field("ints", &FieldKinds::ints)
            .Field("objects", &FieldKinds::objects)
            .Field("colors", &FieldKinds::colors)
            .Field("events", &FieldKinds::events)
            .Operation("Add", &FieldKinds::Add);
    }
};

void RegisterFieldKinds(engine::TypeRegistry& r) {
    r.RegisterDescribed<FieldKinds>("FieldKinds");
}

TEST(FieldCodec, EachKindReadsFromTheSceneAndShowsInTheReport) {
    struct Case {
        const char* field;
        const char* scene;   // the value the scene file gives
        const char* report;  // what the report shows
    };
    const Case cases[] = {
        {"i", "-7", "-7"},
        {"f", "0.25", "0.25"},
        {"b", "true", "true"},
        {"s", R"("Привет")", R"("Привет")"},
        {"c", "[1, 0.5, 0]", "[1.0, 0.5, 0.0, 1.0]"},
        {"c", "[0, 0, 1, 0.5]", "[0.0, 0.0, 1.0, 0.5]"},
        {"v2", "[1, 2]", "[1.0, 2.0]"},
        {"v3", "[1, 2, 3]", "[1.0, 2.0, 3.0]"},
        {"mood", "2", "2"},
        {"object", R"({"ref": "Box/Lid"})", R"("Box/Lid")"},
        {"object", "null", "null"},
        {"component", R"({"ref": "Box"})", R"({"path": "Box", "component": "FieldKinds"})"},
        {"component", R"({"ref": "Box", "component": "FieldKinds"})",
         R"({"path": "Box", "component": "FieldKinds"})"},
        {"component", "null", "null"},
        {"spawn", R"({"template": "templates/Crate.json"})", R"({"template": "templates/Crate.json"})"},
        {"spawn", "null", "null"},
        {"texture", R"({"asset": "textures/dot.png"})", R"({"name": "dot", "width": 2, "height": 3})"},
        {"texture", "null", "null"},
        {"ints", "[]", "[]"},
        {"ints", "[3, 1, 2]", "[3, 1, 2]"},
        {"objects", R"([{"ref": "Box"}, null, {"ref": "Box/Lid"}])", R"(["Box", null, "Box/Lid"])"},
        {"colors", "[[1, 1, 1], [0, 0, 0, 0]]", "[[1.0, 1.0, 1.0, 1.0], [0.0, 0.0, 0.0, 0.0]]"},
        {"events", R"([{"target": "Box", "component": "FieldKinds", "call": "Add", "args": [2]}])",
         R"([{"target": "Box", "component": "FieldKinds", "call": "Add", "args": [2]}])"},
    };
    engine::test::TestHost host(RegisterFieldKinds);
    host.WriteContent("templates/Crate.json", R"({"name": "Crate"})");
    auto dot = std::make_shared<engine::Texture>(2, 3);
    dot->SetName("dot");
    host.services().assets.Put<engine::Texture>("textures/dot.png", dot);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.scene);
        host.LoadSceneJson(
            std::string(
                R"({"objects": [{"name": "Box", "components": [{"type": "FieldKinds", "fields": {")") +
            c.field + "\": " + c.scene + R"(}}], "children": [{"name": "Lid"}]}]})");
        const nlohmann::json report = engine::ReportObjects(host.scene());
        ASSERT_EQ(report[0]["path"], "Box");
        EXPECT_EQ(report[0]["components"][0]["fields"][c.field], nlohmann::json::parse(c.report));
    }
}

}  // namespace
