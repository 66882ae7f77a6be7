#include "engine/render/GltfMesh.h"

#include <tiny_gltf.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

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

// Component `c` of element `i` of an accessor as a float: normalised integers map to 0..1 (unsigned) or
// -1..1 (signed), other integers keep their value (quantized meshes scale them by their node).
class AccessorReader {
public:
    // `components`: how many components each element must have for its use (3 for a position).
    AccessorReader(const tinygltf::Model& m, const tinygltf::Accessor& a, int components) : a_(a) {
        const tinygltf::BufferView& view = m.bufferViews.at(static_cast<std::size_t>(a.bufferView));
        const tinygltf::Buffer& buffer = m.buffers.at(static_cast<std::size_t>(view.buffer));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const int count = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const int stride = a.ByteStride(view);
        // Offsets, not pointers, so that a hostile count or offset cannot overflow the arithmetic.
        const std::size_t length = buffer.data.size(),
                          element = static_cast<std::size_t>(size) *
                                    static_cast<std::size_t>(count > 0 ? count : 0);
        if (count < components) throw AssetError("an accessor has too few components for its use");
        if (size <= 0 || count <= 0 || stride <= 0 || view.byteOffset > length ||
            a.byteOffset > length - view.byteOffset)
            throw AssetError("accessor data runs past its buffer");
        stride_ = static_cast<std::size_t>(stride);
        const std::size_t offset = view.byteOffset + a.byteOffset, room = length - offset;
        if (a.count > 0 && (element > room || (a.count - 1) > (room - element) / stride_))
            throw AssetError("accessor data runs past its buffer");
        base_ = buffer.data.data() + offset;
    }
    std::size_t Count() const { return a_.count; }
    float Float(std::size_t i, int c) const {
        const unsigned char* p = base_ + stride_ * i;
        switch (a_.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return Read<float>(p, c);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return Scaled(Read<std::uint8_t>(p, c), 255.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return Scaled(Read<std::uint16_t>(p, c), 65535.0f);
            case TINYGLTF_COMPONENT_TYPE_BYTE:
                return Scaled(Read<std::int8_t>(p, c), 127.0f);
            case TINYGLTF_COMPONENT_TYPE_SHORT:
                return Scaled(Read<std::int16_t>(p, c), 32767.0f);
            default:
                throw AssetError("unsupported accessor component type");
        }
    }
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
    // glTF's rule for normalised integers: value / largest, the most negative value clamped to -1.
    float Scaled(float value, float largest) const {
        return a_.normalized ? std::max(value / largest, -1.0f) : value;
    }
    template <class T>
    static T Read(const unsigned char* p, int c) {
        T v;
        std::memcpy(&v, p + sizeof(T) * static_cast<std::size_t>(c), sizeof(T));
        return v;
    }
    const tinygltf::Accessor& a_;
    const unsigned char* base_ = nullptr;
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

// Where the mesh sits in the file's space: the transform of the first node that carries it, and of
// that node's parents. Quantized meshes keep their scale and offset there; a mesh no node carries sits
// at the origin.
class Placement {
public:
    Placement(const tinygltf::Model& m, int mesh) {
        std::vector<int> parent(m.nodes.size(), -1);
        for (std::size_t i = 0; i < m.nodes.size(); ++i)
            for (int c : m.nodes[i].children)
                if (c >= 0 && static_cast<std::size_t>(c) < parent.size() &&
                    parent[static_cast<std::size_t>(c)] < 0)
                    parent[static_cast<std::size_t>(c)] = static_cast<int>(i);
        for (std::size_t i = 0; i < m.nodes.size(); ++i) {
            if (m.nodes[i].mesh != mesh) continue;
            // A cycle of parents is cut after as many steps as there are nodes.
            std::size_t steps = 0;
            for (int n = static_cast<int>(i); n >= 0 && steps++ < m.nodes.size();
                 n = parent[static_cast<std::size_t>(n)])
                world_ = Local(m.nodes[static_cast<std::size_t>(n)]) * world_;
            break;
        }
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (!std::isfinite(world_[c][r])) throw AssetError("its node's transform is not finite");
        normal_ = glm::transpose(glm::inverse(glm::mat3(world_)));
        flips_ = glm::determinant(glm::mat3(world_)) < 0.0f;
    }
    Vec3 Point(const Vec3& p) const { return Vec3(world_ * glm::vec4(p, 1.0f)); }
    Vec3 Normal(const Vec3& n) const {
        const Vec3 t = normal_ * n;
        const float length = glm::length(t);
        return length > 0.0f && std::isfinite(length) ? t / length : Vec3(0, 1, 0);
    }
    // A mirroring transform turns the triangles' fronts to their backs.
    bool Flips() const { return flips_; }

private:
    static Mat4 Local(const tinygltf::Node& n) {
        Mat4 m(1.0f);
        if (n.matrix.size() == 16) {
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    m[c][r] = static_cast<float>(n.matrix[static_cast<std::size_t>(c * 4 + r)]);
            return m;
        }
        if (n.translation.size() == 3)
            m = glm::translate(
                m, Vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                        static_cast<float>(n.translation[2])));
        if (n.rotation.size() == 4)
            m *= glm::mat4_cast(
                glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                          static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
        if (n.scale.size() == 3)
            m = glm::scale(m, Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                   static_cast<float>(n.scale[2])));
        return m;
    }
    Mat4 world_{1.0f};
    glm::mat3 normal_{1.0f};
    bool flips_ = false;
};

void AddPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const Placement& place,
                  MeshData& out) {
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const AccessorReader pos(m, Attribute(m, p, "POSITION"), 3);
    if (pos.Count() > std::numeric_limits<std::uint32_t>::max() - base)
        throw AssetError("more vertices than 32-bit indices reach");
    for (std::size_t i = 0; i < pos.Count(); ++i) {
        const Vec3 v = place.Point(Vec3(pos.Float(i, 0), pos.Float(i, 1), pos.Float(i, 2)));
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw AssetError("a vertex position is not finite");
        out.positions.emplace_back(-v.x, v.y, v.z);
    }
    if (p.attributes.count("NORMAL")) {
        const AccessorReader n(m, Attribute(m, p, "NORMAL"), 3);
        for (std::size_t i = 0; i < pos.Count(); ++i) {
            const Vec3 v = i < n.Count() ? place.Normal(Vec3(n.Float(i, 0), n.Float(i, 1), n.Float(i, 2)))
                                         : Vec3(0, 1, 0);
            out.normals.emplace_back(-v.x, v.y, v.z);
        }
    } else {
        out.anyNormals = false;
    }
    if (p.attributes.count("TEXCOORD_0")) {
        const AccessorReader uv(m, Attribute(m, p, "TEXCOORD_0"), 2);
        for (std::size_t i = 0; i < pos.Count(); ++i)
            out.uvs.emplace_back(i < uv.Count() ? Vec2(uv.Float(i, 0), 1.0f - uv.Float(i, 1)) : Vec2(0));
    } else {
        out.uvs.resize(out.positions.size(), Vec2(0));
    }
    // The x mirror reverses the winding; a mirroring node reverses it back.
    const std::array<std::size_t, 3> order =
        place.Flips() ? std::array<std::size_t, 3>{0, 1, 2} : std::array<std::size_t, 3>{0, 2, 1};
    const auto start = static_cast<std::uint32_t>(out.indices.size());
    if (p.indices >= 0) {
        const AccessorReader idx(m, m.accessors.at(static_cast<std::size_t>(p.indices)), 1);
        for (std::size_t i = 0; i + 2 < idx.Count(); i += 3)
            for (std::size_t k : order) {
                const std::uint32_t v = idx.Index(i + k);
                if (v >= pos.Count()) throw AssetError("an index names a vertex the primitive does not have");
                out.indices.push_back(base + v);
            }
    } else {
        for (std::size_t i = 0; i + 2 < pos.Count(); i += 3)
            for (std::size_t k : order) out.indices.push_back(base + static_cast<std::uint32_t>(i + k));
    }
    out.subMeshes.push_back({start, static_cast<std::uint32_t>(out.indices.size()) - start});
}

// External buffers of a .gltf are read like every content file: regular files only, never waited on,
// and only from the model's own folder or below it (`folder` is the user data), so that a uri with ".."
// cannot reach other files.
bool Inside(const std::string& path, void* folder) {
    const auto relative = std::filesystem::path(path).lexically_normal().lexically_relative(
        static_cast<const std::filesystem::path*>(folder)->lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

bool ReadBuffer(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* folder) {
    if (!Inside(path, folder)) {
        *err += "buffer '" + path + "' lies outside the model's folder";
        return false;
    }
    try {
        const std::string bytes = ReadFileLimited(path, path, kMaxBinaryAssetBytes);
        out->assign(bytes.begin(), bytes.end());
        return true;
    } catch (const FileReadError& e) {
        *err += e.what();
        return false;
    }
}

bool IsRegularFile(const std::string& path, void* folder) {
    std::error_code ec;
    return Inside(path, folder) && std::filesystem::is_regular_file(path, ec);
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
    const std::string bytes = ReadAssetFile(file, "mesh '" + name + "'", kMaxBinaryAssetBytes);
    return ParseGltfMesh(bytes, file.extension() == ".glb", file.parent_path(), name);
}

Mesh ParseGltfMesh(std::string_view bytes, bool binary, const std::filesystem::path& folder,
                   const std::string& name) {
    if (bytes.size() > kMaxBinaryAssetBytes)
        throw AssetError("mesh '" + name + "': larger than " + SizeText(kMaxBinaryAssetBytes) +
                         ", the most the game reads from such a file");
    // The loader copies extension values by recursion: bound their nesting first.
    if (JsonNestingDepth(GltfJson(bytes, binary)) > kJsonDepthLimit)
        throw AssetError("mesh '" + name + "': its JSON nests arrays and objects deeper than " +
                         std::to_string(kJsonDepthLimit) + " levels, the limit");
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    std::filesystem::path base = folder.empty() ? std::filesystem::path(".") : folder;
    loader.SetFsCallbacks({IsRegularFile, SamePath, ReadBuffer, RefuseWrite, &base});
    tinygltf::Model model;
    std::string err, warn;
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned int>(bytes.size());
    const bool ok = binary
                        ? loader.LoadBinaryFromMemory(&model, &err, &warn, raw, size, base.string())
                        : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, base.string());
    if (!ok) throw AssetError("mesh '" + name + "' is not a readable glTF file: " + err);
    if (model.meshes.empty()) throw AssetError("mesh '" + name + "': the glTF file has no mesh");
    MeshData data;
    try {
        const Placement place(model, 0);
        for (const auto& p : model.meshes.front().primitives)
            if (p.mode == TINYGLTF_MODE_TRIANGLES && p.attributes.count("POSITION"))
                AddPrimitive(model, p, place, data);
    } catch (const std::out_of_range&) {
        throw AssetError("mesh '" + name + "': the glTF file refers to data it does not have");
    } catch (const AssetError& e) {
        throw AssetError("mesh '" + name + "': " + e.what());
    }
    if (data.indices.empty()) throw AssetError("mesh '" + name + "': the first mesh has no triangles");
    Mesh mesh;
    mesh.SetName(model.meshes.front().name.empty() ? std::filesystem::path(name).stem().string()
                                                   : model.meshes.front().name);
    mesh.SetVertices(std::move(data.positions));
    mesh.SetUvs(std::move(data.uvs));
    mesh.SetIndices(std::move(data.indices));
    if (data.anyNormals)
        mesh.SetNormals(std::move(data.normals));
    else
        mesh.RecalculateNormals();
    if (data.subMeshes.size() > 1) mesh.SetSubMeshes(std::move(data.subMeshes));
    return mesh;
}

}  // namespace engine
