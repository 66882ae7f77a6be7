// The glTF loader on small hand-made files: quantized meshes placed by their node, the checks that keep a
// hostile file from handing the renderer or the colliders a broken mesh, and buffers kept to the model's
// folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GltfMesh.h"
#include "engine/scene/AssetCache.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

std::string Base64(const std::vector<std::uint8_t>& b) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < b.size(); i += 3) {
        const std::uint32_t v =
            (b[i] << 16) | ((i + 1 < b.size() ? b[i + 1] : 0) << 8) | (i + 2 < b.size() ? b[i + 2] : 0);
        out += k[(v >> 18) & 63], out += k[(v >> 12) & 63];
        out += i + 1 < b.size() ? k[(v >> 6) & 63] : '=';
        out += i + 2 < b.size() ? k[v & 63] : '=';
    }
    return out;
}

template <class T>
void Put(std::vector<std::uint8_t>& out, T v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof(T));
}

// One triangle with positions as normalised shorts (-1, 0, 1 of each axis) and 16-bit indices, under a
// node of `node` (its JSON members), the buffer given by `buffer` (JSON of the buffer object) or embedded.
std::string QuantizedTriangle(const std::string& node, const std::vector<std::uint16_t>& indices = {0, 1, 2},
                              const std::string& buffer = "") {
    std::vector<std::uint8_t> b;
    for (const auto& p : {std::array<std::int16_t, 3>{0, 0, 0}, std::array<std::int16_t, 3>{32767, 0, 0},
                          std::array<std::int16_t, 3>{0, 32767, 0}}) {
        for (std::int16_t c : p) Put(b, c);
        Put(b, std::int16_t{0});
    }
    const std::size_t indexAt = b.size();
    for (std::uint16_t i : indices) Put(b, i);
    while (b.size() % 4) b.push_back(0);
    const std::string buffers = buffer.empty() ? R"({"byteLength": )" + std::to_string(b.size()) +
                                                     R"(, "uri": "data:application/octet-stream;base64,)" +
                                                     Base64(b) + "\"}"
                                               : buffer;
    return R"({"asset": {"version": "2.0"}, "extensionsUsed": ["KHR_mesh_quantization"],
  "extensionsRequired": ["KHR_mesh_quantization"], "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0)" +
           node + R"(}],
  "buffers": [)" +
           buffers + R"(],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 24, "byteStride": 8},
                  {"buffer": 0, "byteOffset": )" +
           std::to_string(indexAt) + R"(, "byteLength": )" + std::to_string(indices.size() * 2) + R"(}],
  "accessors": [{"bufferView": 0, "componentType": 5122, "normalized": true, "count": 3, "type": "VEC3",
                 "min": [0, 0, 0], "max": [32767, 32767, 0]},
                {"bufferView": 1, "componentType": 5123, "count": )" +
           std::to_string(indices.size()) +
           R"(, "type": "SCALAR"}],
  "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}]})";
}

TEST(GltfMesh, AQuantizedMeshIsPlacedByItsNode) {
    const struct {
        const char* what;
        std::string node;
        Vec3 second, third;  // in the game's (mirrored) space
        float normalZ;       // of the recomputed normal, whose sign says which side is the front
    } cases[] = {
        {"no transform", "", {-1, 0, 0}, {0, 1, 0}, 1.0f},
        {"scale and offset",
         R"(, "translation": [1, 2, 3], "scale": [2, 4, 1])",
         {-3, 2, 3},
         {-1, 6, 3},
         1.0f},
        {"a matrix", R"(, "matrix": [2,0,0,0, 0,4,0,0, 0,0,1,0, 1,2,3,1])", {-3, 2, 3}, {-1, 6, 3}, 1.0f},
        {"a mirror", R"(, "scale": [-1, 1, 1])", {1, 0, 0}, {0, 1, 0}, 1.0f},
    };
    TestHost host;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.WriteContent("tri.gltf", QuantizedTriangle(c.node));
        const Mesh m = LoadGltfMesh(host.ContentRoot() / "tri.gltf", "tri");
        ASSERT_EQ(m.Vertices().size(), 3u);
        EXPECT_LT(glm::length(m.Vertices()[1] - c.second), 1e-5f);
        EXPECT_LT(glm::length(m.Vertices()[2] - c.third), 1e-5f);
        // The front stays the front, mirror or not: glTF's counter-clockwise front faced +z.
        EXPECT_NEAR(m.Normals()[0].z, c.normalZ, 1e-5f);
    }
}

TEST(GltfMesh, RefusesMeshesThatWouldBreakTheRendererOrTheColliders) {
    TestHost host;
    host.WriteContent("secret.bin", std::string(64, '\0'));
    const struct {
        const char* what;
        std::string gltf;
        const char* reason;
    } cases[] = {
        {"an index past the vertices", QuantizedTriangle("", {0, 1, 7}), "names a vertex"},
        {"a scale that is not finite", QuantizedTriangle(R"(, "scale": [1e39, 1, 1])"), "not finite"},
        {"a buffer outside the model's folder",
         QuantizedTriangle("", {0, 1, 2}, R"({"byteLength": 32, "uri": "../secret.bin"})"),
         "not found : ../secret.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.WriteContent("models/tri.gltf", c.gltf);
        try {
            LoadGltfMesh(host.ContentRoot() / "models/tri.gltf", "models/tri.gltf");
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("models/tri.gltf"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::test
