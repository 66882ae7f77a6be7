#pragma once
// Meshes swept round the vertical axis: a cross-section in the (radius, height) plane turned through a
// range of angles, with flat caps where the sweep stops. Rings, the win platform and the tower's
// cylinder are made this way. Angles are degrees measured from +x toward +z; texture u runs with the
// angle over the whole turn (u = angle / 360), v across the section from the inner radius (0) to the
// outer one (1).
#include <vector>

#include "tools/kit/KitMesh.h"

namespace swirlkit::kit {

struct SectionPoint {
    float radius, height;
    glm::vec2 normal;  // outward, in (radius, height)
};

// A closed cross-section: points in order round it (a hard edge repeats its point with each normal).
using Section = std::vector<SectionPoint>;

Section FlatSection(float inner, float outer, float thickness);
Section RoundSection(float inner, float outer, float thickness, int steps = 16);

struct SweepRange {
    float from, to;       // degrees
    bool capFrom, capTo;  // close the ends
};

// `steps` angle steps per 30 degrees. Texture coordinates stay a hair inside [from, to] so that every
// triangle samples the texture columns of its own range.
KitMesh Sweep(const Section& section, SweepRange range, float inner, float outer, int steps = 6);

}  // namespace swirlkit::kit
