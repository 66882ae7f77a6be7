// The shared user-interface layout, computed again after a change, refills its own lists: once they
// have grown it allocates nothing (the ball-drop level shows and puts away a splash every landing, and
// each time the layout is computed again).
#include <gtest/gtest.h>

#include "engine/ui/InstallUi.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

TEST(UiLayoutAllocations, ALayoutComputedAgainAllocatesNothing) {
    TestHost host(RegisterUiTypes);
    InstallUi(host.host());
    host.LoadSceneJson(R"({"objects": [
      {"name": "Back", "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"}],
         "children": [{"name": "Dot", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
      {"name": "Front", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "Splash"}]})");
    SharedUiLayout layout;
    const Vec2 screen{540, 960};
    GameObject& splash = host.Object("Splash");
    layout.Of(host.scene(), screen);
    const std::uint64_t computed = layout.Computations();
    const std::uint64_t before = AllocationCount();
    for (int i = 0; i < 10; ++i) {
        splash.SetActive(i % 2 == 1);
        EXPECT_EQ(layout.Of(host.scene(), screen)->size(), 3u);
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(layout.Computations(), computed + 10);
}

}  // namespace
}  // namespace engine::test
