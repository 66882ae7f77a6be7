/*
 * Checks layer masks as sets of the 32 layers numbered 0 to 31, built from numbers or from the
 * names in the default test project, and the refusal of unknown ones.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/LayerMask.h"
#include "tests/support/TestHost.h"

namespace {

using engine::LayerMask;

TEST(LayerMask, DefaultHoldsEveryLayerButIgnoreRaycast) {
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_EQ(LayerMask::Default().Contains(layer), layer != 2) << layer;
    // Numbers outside 0 to 31 are simply not contained, while FromLayers throws for them.
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));
}

TEST(LayerMask, NamesAndNumbersComeFromTheProject) {
    const auto project = engine::test::TestHostOptions::DefaultProject();
    EXPECT_EQ(LayerMask::FromNames(project, {"Painable"}), LayerMask(1u << 9));
    EXPECT_EQ(LayerMask::FromNames(project, {"Obstacle", "Rings", "Default"}),
              LayerMask::FromLayers({10, 8, 0}));
    // Default lacks layer 2 alone, so its complement is exactly that layer.
    EXPECT_EQ(LayerMask::FromNames(project, {"Ignore Raycast"}), ~LayerMask::Default());
    EXPECT_EQ(LayerMask::FromLayers({}), LayerMask());
}

TEST(LayerMask, UnknownNamesAndNumbersAreRefused) {
    const auto project = engine::test::TestHostOptions::DefaultProject();
    try {
        LayerMask::FromNames(project, {"Painable", "Paintable"});
        FAIL() << "an unknown layer name was accepted";
    } catch (const std::invalid_argument& e) {
        // The message must quote the unknown name, not the valid one before it.
        EXPECT_NE(std::string(e.what()).find("\"Paintable\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(LayerMask::FromLayers({32}), std::out_of_range);
    EXPECT_THROW(LayerMask::FromLayers({-1}), std::out_of_range);
}

}  // namespace
