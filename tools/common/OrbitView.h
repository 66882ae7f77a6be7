#pragma once
// The workshop's view of a toy, shared by the content generator (which proves every paintable texel of a
// toy can be reached) and the workshop scene (whose numbers must match these).
//
// The toy stands with its base at the origin of its model. The orbit pivot sits kPivotHeight above that
// origin; the camera is the pivot's child at local position (-kCameraDistance, 0, 0), looking along the
// pivot's +x axis (local rotation (0, 90, 0)), so that the pivot's turn about y swings it round the toy
// and the pivot's turn about z tilts it (within +-kMaxTilt). The toys' faces look toward -z; with the
// pivot at rest the camera sees the toy from its left side, so the scene turns the model's anchor by
// kAnchorTurn about y to face it.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace swirlkit::orbit {

inline constexpr float kPivotHeight = 0.5f;      // above the model's origin
inline constexpr float kCameraDistance = 3.2f;   // from the pivot
inline constexpr float kFieldOfView = 38.0f;     // vertical, degrees; pinching narrows it to kMinFieldOfView
inline constexpr float kMinFieldOfView = 15.0f;
inline constexpr float kMaxTilt = 70.0f;         // degrees either side of level
inline constexpr float kAnchorTurn = 90.0f;      // y rotation of the model anchor so the toy faces the camera
// The workbench's top, on which the toy stands: a square slab under the model's origin (the scene's
// "Workbench/Top"). It hides the toy's underside from a camera tilted below the bench.
inline constexpr float kBenchHalfWidth = 0.45f;
inline constexpr float kBenchThickness = 0.08f;
inline constexpr int kScreenWidth = 540;
inline constexpr int kScreenHeight = 960;

// One camera placement round the pivot: where it stands and its orthonormal view axes (left-handed:
// right = cross(up, forward)).
struct CameraPlace {
    glm::vec3 position;
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 right;
};

// The placement after turning `turnDegrees` about the vertical axis and tilting `tiltDegrees`
// (positive raises the camera above the pivot).
inline CameraPlace PlaceCamera(float turnDegrees, float tiltDegrees) {
    const float a = glm::radians(turnDegrees), e = glm::radians(tiltDegrees);
    const glm::vec3 pivot(0.0f, kPivotHeight, 0.0f);
    const glm::vec3 out(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
    CameraPlace c;
    c.position = pivot + out * kCameraDistance;
    c.forward = -out;
    c.up = glm::vec3(-std::sin(e) * std::cos(a), std::cos(e), -std::sin(e) * std::sin(a));
    c.right = glm::cross(c.up, c.forward);
    return c;
}

// The placements the generator samples: turns every `turnStep` degrees, tilts every `tiltStep` degrees
// from -kMaxTilt to +kMaxTilt.
inline std::vector<CameraPlace> SamplePlaces(float turnStep = 10.0f, float tiltStep = 10.0f) {
    std::vector<CameraPlace> places;
    for (float tilt = -kMaxTilt; tilt <= kMaxTilt + 1e-3f; tilt += tiltStep)
        for (float turn = 0.0f; turn < 360.0f - 1e-3f; turn += turnStep) places.push_back(PlaceCamera(turn, tilt));
    return places;
}

// True when `point` shows on the 540 x 960 screen of a camera at `place` with the widest field of view.
inline bool OnScreen(const CameraPlace& place, const glm::vec3& point) {
    const glm::vec3 d = point - place.position;
    const float z = glm::dot(d, place.forward);
    if (z < 0.01f) return false;
    const float halfV = std::tan(glm::radians(kFieldOfView) * 0.5f) * z;
    const float halfH = halfV * static_cast<float>(kScreenWidth) / static_cast<float>(kScreenHeight);
    return std::abs(glm::dot(d, place.up)) <= halfV && std::abs(glm::dot(d, place.right)) <= halfH;
}

// True when the segment from `from` to `to` passes through the workbench's top.
inline bool CrossesBench(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 lo(-kBenchHalfWidth, -kBenchThickness, -kBenchHalfWidth), hi(kBenchHalfWidth, 0.0f, kBenchHalfWidth);
    const glm::vec3 d = to - from;
    float enter = 0.0f, exit = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - from[i]) / d[i], t1 = (hi[i] - from[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace swirlkit::orbit
