/*
 * Builds a Mesh from the first mesh of a glTF file. LoadGltfMesh reads the file, bounds the
 * nesting of its JSON and lets tinygltf parse it, with callbacks that drop images, cap the size of
 * buffer files and refuse writes. AddPrimitive then appends each triangle primitive to one
 * MeshData through AccessorReader, and the merged arrays are moved into the Mesh. Lookups that
 * fail while primitives are added surface as std::out_of_range and are rethrown as an AssetError
 * with the mesh's name.
 */
#include "engine/render/GltfMesh.h"

#include <tiny_gltf.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/FileRead.h"
#include "engine/core/JsonText.h"
#include "engine/scene/AssetCache.h"

namespace engine {

namespace {

// Images are dropped, as geometry is all that is wanted; returning true lets the load go on.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;
}

// Component `c` of element `i` of an accessor as a float (normalised integers map to 0..1).
class AccessorReader {
public:
    // Checks the accessor's extent once, so that the element reads need no check of their own;
    // callers keep i below Count(). An accessor without a buffer view has index -1, which becomes
    // a huge size_t, and at() throws.
    AccessorReader(const tinygltf::Model& m, const tinygltf::Accessor& a) : a_(a) {
        const tinygltf::BufferView& view = m.bufferViews.at(static_cast<std::size_t>(a.bufferView));
        const tinygltf::Buffer& buffer = m.buffers.at(static_cast<std::size_t>(view.buffer));
        base_ = buffer.data.data() + view.byteOffset + a.byteOffset;
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const int count = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        // The view's own stride for interleaved data, or the packed element size when it gives
        // none: 12 for three floats.
        stride_ = static_cast<std::size_t>(a.ByteStride(view));
        end_ = buffer.data.data() + buffer.data.size();
        // The last element needs its own size, not a full stride: 4 elements of three floats at
        // stride 16 need 16 * 3 + 12 = 60 bytes. An empty accessor is still asked for room for one
        // element.
        if (size <= 0 || count <= 0 || stride_ == 0 ||
            base_ + stride_ * (a.count ? a.count - 1 : 0) + static_cast<std::size_t>(size * count) > end_)
            throw AssetError("accessor data runs past its buffer");
    }
    std::size_t Count() const { return a_.count; }
    // Integer components are scaled to 0..1, so a byte of 51 reads as 0.2; types without a case
    // throw.
    float Float(std::size_t i, int c) const {
        const unsigned char* p = base_ + stride_ * i;
        switch (a_.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return Read<float>(p, c);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return static_cast<float>(Read<std::uint8_t>(p, c)) / 255.0f;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return static_cast<float>(Read<std::uint16_t>(p, c)) / 65535.0f;
            default:
                throw AssetError("unsupported accessor component type");
        }
    }
    // Indices are widened as they stand, with no scaling, which is why they do not go through
    // Float.
    std::uint32_t Index(std::size_t i) const {
        const unsigned char* p = base_ + stride_ * i;
        switch (a_.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return Read<std::uint8_t>(p, 0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return Read<std::uint16_t>(p, 0);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return Read<std::uint32_t>(p, 0);
            default:
                throw AssetError("indices must be unsigned integers");
        }
    }

private:
    template <class T>
    static T Read(const unsigned char* p, int c) {
        // Copied bytewise because the offsets in a file need not be aligned for T.
        T v;
        std::memcpy(&v, p + sizeof(T) * static_cast<std::size_t>(c), sizeof(T));
        return v;
    }
    // A reference into the model, which must outlive the reader.
    const tinygltf::Accessor& a_;
    const unsigned char* base_ = nullptr;
    const unsigned char* end_ = nullptr;
    std::size_t stride_ = 0;
};

// The primitives merged so far. Positions and uvs stay parallel, one entry per vertex, and indices
// count into the merged arrays.
struct MeshData {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    // True while each primitive added has had normals. One without them clears it; normals is then
    // shorter than positions, and the loader recalculates the lot.
    bool anyNormals = true;
};

// Throws std::out_of_range when the attribute or its accessor is absent.
const tinygltf::Accessor& Attribute(const tinygltf::Model& m, const tinygltf::Primitive& p,
                                    const char* name) {
    return m.accessors.at(static_cast<std::size_t>(p.attributes.at(name)));
}

void AddPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, MeshData& out) {
    // A primitive's indices start from 0, so they are shifted by the vertices already present:
    // after 24 vertices, index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const AccessorReader pos(m, Attribute(m, p, "POSITION"));
    for (std::size_t i = 0; i < pos.Count(); ++i)
        out.positions.emplace_back(-pos.Float(i, 0), pos.Float(i, 1), pos.Float(i, 2));
    if (p.attributes.count("NORMAL")) {
        const AccessorReader n(m, Attribute(m, p, "NORMAL"));
        // Runs over the positions, not the normals: a short list is filled up with an upward
        // normal and extra entries are ignored, which keeps the arrays parallel.
        for (std::size_t i = 0; i < pos.Count(); ++i)
            out.normals.emplace_back(i < n.Count() ? Vec3(-n.Float(i, 0), n.Float(i, 1), n.Float(i, 2))
                                                   : Vec3(0, 1, 0));
    } else {
        out.anyNormals = false;
    }
    if (p.attributes.count("TEXCOORD_0")) {
        const AccessorReader uv(m, Attribute(m, p, "TEXCOORD_0"));
        for (std::size_t i = 0; i < pos.Count(); ++i)
            out.uvs.emplace_back(i < uv.Count() ? Vec2(uv.Float(i, 0), 1.0f - uv.Float(i, 1)) : Vec2(0));
    } else {
        // Only this primitive's vertices are new to uvs, so just they get zeros.
        out.uvs.resize(out.positions.size(), Vec2(0));
    }
    const auto start = static_cast<std::uint32_t>(out.indices.size());
    if (p.indices >= 0) {
        const AccessorReader idx(m, m.accessors.at(static_cast<std::size_t>(p.indices)));
        // Swapping the last two corners reverses the winding to match the mirrored x: 4, 5, 6 is
        // stored as 4, 6, 5. One or two indices left over at the end are dropped.
        for (std::size_t i = 0; i + 2 < idx.Count(); i += 3)
            for (std::size_t k : {std::size_t{0}, std::size_t{2}, std::size_t{1}})
                out.indices.push_back(base + idx.Index(i + k));
    } else {
        // Without indices the vertices are taken in threes: 7 of them give two triangles and the
        // last is unused.
        for (std::uint32_t i = 0; i + 2 < pos.Count(); i += 3)
            for (std::uint32_t k : {0u, 2u, 1u}) out.indices.push_back(base + i + k);
    }
    out.subMeshes.push_back({start, static_cast<std::uint32_t>(out.indices.size()) - start});
}

// External buffers of a .gltf are read like every content file: regular files only, never waited on.
bool ReadBuffer(std::vector<unsigned char>* out, std::string* err, const std::string& path, void*) {
    // The callback reports failure through its result and err, so the read error is turned into
    // both here.
    try {
        const std::string bytes = ReadFileLimited(path, path, kMaxBinaryAssetBytes);
        out->assign(bytes.begin(), bytes.end());
        return true;
    } catch (const FileReadError& e) {
        *err += e.what();
        return false;
    }
}

bool IsRegularFile(const std::string& path, void*) {
    std::error_code ec;
    // The error_code form gives false for a path that cannot be examined, instead of throwing into
    // the loader.
    return std::filesystem::is_regular_file(path, ec);
}

// Paths are used as they stand, with no expansion of variables or home folders.
std::string SamePath(const std::string& path, void*) {
    return path;
}

bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err += "meshes are never written";
    return false;
}

// The JSON of a glTF file: the whole text, or a .glb's first chunk (its header: magic, version, length,
// then the chunk's length and type). Empty when the header is too short; the loader refuses that itself.
std::string_view GltfJson(std::string_view bytes, bool binary) {
    if (!binary) return bytes;
    if (bytes.size() < 20) return {};
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    // The 12-byte header and the chunk's length and type, 4 bytes each, put the text at byte 20.
    // substr cuts a length that runs past the end.
    return bytes.substr(20, length);
}

}  // namespace

Mesh LoadGltfMesh(const std::filesystem::path& file, const std::string& name) {
    const bool binary = file.extension() == ".glb";
    const std::string bytes = ReadAssetFile(file, "mesh '" + name + "'", kMaxBinaryAssetBytes);
    // The loader copies extension values by recursion: bound their nesting first.
    if (JsonNestingDepth(GltfJson(bytes, binary)) > kJsonDepthLimit)
        throw AssetError("mesh '" + name + "': its JSON nests arrays and objects deeper than " +
                         std::to_string(kJsonDepthLimit) + " levels, the limit");
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    loader.SetFsCallbacks({IsRegularFile, SamePath, ReadBuffer, RefuseWrite, nullptr});
    tinygltf::Model model;
    std::string err, warn;
    // The folder against which the loader resolves the file's relative buffer paths.
    const std::string folder = file.parent_path().string();
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned int>(bytes.size());
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, raw, size, folder)
                           : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, folder);
    if (!ok) throw AssetError("mesh '" + name + "' is not a readable glTF file: " + err);
    if (model.meshes.empty()) throw AssetError("mesh '" + name + "': the glTF file has no mesh");
    MeshData data;
    try {
        for (const auto& p : model.meshes.front().primitives)
            if (p.mode == TINYGLTF_MODE_TRIANGLES && p.attributes.count("POSITION"))
                AddPrimitive(model, p, data);
    } catch (const std::out_of_range&) {
        throw AssetError("mesh '" + name + "': the glTF file refers to data it does not have");
    } catch (const AssetError& e) {
        throw AssetError("mesh '" + name + "': " + e.what());
    }
    // Also reached when each primitive was skipped for its mode or for want of positions.
    if (data.indices.empty()) throw AssetError("mesh '" + name + "': the first mesh has no triangles");
    Mesh mesh;
    // An unnamed mesh takes the file part of `name`: "models/lid.glb" gives "lid".
    mesh.SetName(model.meshes.front().name.empty() ? std::filesystem::path(name).stem().string()
                                                   : model.meshes.front().name);
    mesh.SetVertices(std::move(data.positions));
    mesh.SetUvs(std::move(data.uvs));
    mesh.SetIndices(std::move(data.indices));
    if (data.anyNormals)
        mesh.SetNormals(std::move(data.normals));
    else
        mesh.RecalculateNormals();
    // A single submesh would just span the whole index list, so it is not set.
    if (data.subMeshes.size() > 1) mesh.SetSubMeshes(std::move(data.subMeshes));
    return mesh;
}

}  // namespace engine
