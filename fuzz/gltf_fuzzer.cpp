// Feeds arbitrary bytes to the mesh loader, as if they stood in a .glb's (or, when they do not start like
// one, a .gltf's) place in the content. It must refuse them with AssetError or return a mesh the renderer
// and the mesh colliders can take whole: every index names a vertex, every vertex has a normal and a
// texture coordinate, every position is finite, the submeshes lie inside the indices. Anything else (a
// crash, a sanitizer report, another exception, a hang, unbounded memory) is a finding. External
// buffers are looked up in a folder that does not exist, so the run reads no other file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/GltfMesh.h"
#include "engine/scene/AssetCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const engine::Mesh m = engine::ParseGltfMesh(bytes, bytes.substr(0, 4) == "glTF",
                                                     "/nonexistent/swirlkit-fuzz", "fuzz.glb");
        const auto& v = m.Vertices();
        if (m.Normals().size() != v.size() || m.Uvs().size() != v.size() || m.Indices().empty() ||
            m.Indices().size() % 3 != 0)
            std::abort();
        for (std::uint32_t i : m.Indices())
            if (i >= v.size()) std::abort();
        for (const auto& p : v)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
        for (std::size_t k = 0; k < m.SubMeshCount(); ++k) {
            const engine::SubMesh s = m.GetSubMesh(k);
            if (s.indexStart > m.Indices().size() || s.indexCount > m.Indices().size() - s.indexStart)
                std::abort();
        }
    } catch (const engine::AssetError&) {
    }
    return 0;
}
