#include "tools/kit/Glb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace swirlkit::kit {

namespace {

constexpr std::uint32_t kMagic = 0x46546C67, kJsonChunk = 0x4E4F534A, kBinChunk = 0x004E4942;
constexpr int kShort = 5122, kUshort = 5123, kUint = 5125, kFloat = 5126;
constexpr int kArrayBuffer = 34962, kIndexBuffer = 34963;
constexpr float kSigned = 32767.0f, kUnsigned = 65535.0f;

template <class T>
void Put(std::vector<std::uint8_t>& out, const T& value) {
    // Copies the bytes as they lie in memory, so the file has glTF's little-endian order only when
    // the host is little-endian. T must be plain data without padding.
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

void Pad(std::vector<std::uint8_t>& out, std::uint8_t fill) {
    while (out.size() % 4 != 0) out.push_back(fill);
}

std::int16_t Snorm(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kSigned));
}
std::uint16_t Unorm(float v) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * kUnsigned));
}
float FromSnorm(std::int16_t q) {
    return std::max(static_cast<float>(q) / kSigned, -1.0f);
}
float FromUnorm(std::uint16_t q) {
    return static_cast<float>(q) / kUnsigned;
}

// The mesh in glTF's conventions and rounded as stored: one key per vertex (3 position, 3 normal and 2
// texture-coordinate words), and the node's placement that maps the positions back.
struct Stored {
    glm::vec3 centre{0.0f}, half{1.0f};
    bool unormUvs = true;
    std::vector<std::array<std::int32_t, 8>> vertices;
    std::vector<std::uint32_t> indices;  // glTF's winding
};

std::int32_t FloatBits(float f) {
    std::int32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

glm::vec3 StoredNormal(glm::vec3 n, glm::vec3 half) {
    const glm::vec3 scaled = n * half;
    const float length = glm::length(scaled);
    return length > 0.0f ? scaled / length : n;
}

Stored Quantize(const KitMesh& m) {
    Stored s;
    glm::vec3 lo, hi;
    m.Bounds(lo, hi);
    lo.x = -lo.x, hi.x = -hi.x;
    std::swap(lo.x, hi.x);
    s.centre = (lo + hi) * 0.5f;
    s.half = (hi - lo) * 0.5f;
    for (int a = 0; a < 3; ++a)
        if (!(s.half[a] > 0.0f)) s.half[a] = 1.0f;
    for (const auto& uv : m.uvs)
        if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) s.unormUvs = false;
    std::map<std::array<std::int32_t, 8>, std::uint32_t> seen;
    std::vector<std::uint32_t> remap(m.positions.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3 p =
            (glm::vec3(-m.positions[i].x, m.positions[i].y, m.positions[i].z) - s.centre) / s.half;
        // The node's scale applies to the normals as its inverse transpose, 1 / half: stored pre-scaled by
        // half, they come out along the mesh's own.
        const glm::vec3 n = StoredNormal(glm::vec3(-m.normals[i].x, m.normals[i].y, m.normals[i].z), s.half);
        const glm::vec2 uv(m.uvs[i].x, 1.0f - m.uvs[i].y);
        const std::array<std::int32_t, 8> key = {Snorm(p.x),
                                                 Snorm(p.y),
                                                 Snorm(p.z),
                                                 Snorm(n.x),
                                                 Snorm(n.y),
                                                 Snorm(n.z),
                                                 s.unormUvs ? Unorm(uv.x) : FloatBits(uv.x),
                                                 s.unormUvs ? Unorm(uv.y) : FloatBits(uv.y)};
        const auto [it, added] = seen.emplace(key, static_cast<std::uint32_t>(s.vertices.size()));
        if (added) s.vertices.push_back(key);
        remap[i] = it->second;
    }
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        s.indices.insert(s.indices.end(),
                         {remap[m.indices[i]], remap[m.indices[i + 2]], remap[m.indices[i + 1]]});
    return s;
}

struct Buffer {
    std::vector<std::uint8_t> bytes;
    nlohmann::json views = nlohmann::json::array();
    std::size_t View(std::size_t begin, int target, int stride) {
        nlohmann::json v = {
            {"buffer", 0}, {"byteOffset", begin}, {"byteLength", bytes.size() - begin}, {"target", target}};
        if (stride > 0) v["byteStride"] = stride;
        views.push_back(v);
        Pad(bytes, 0);
        return views.size() - 1;
    }
};

nlohmann::json Accessor(std::size_t view, int type, std::size_t count, const char* shape, bool normalized) {
    nlohmann::json a = {{"bufferView", view}, {"componentType", type}, {"count", count}, {"type", shape}};
    if (normalized) a["normalized"] = true;
    return a;
}

nlohmann::json PackArrays(const Stored& s, Buffer& buf) {
    nlohmann::json acc = nlohmann::json::array();
    std::array<std::int32_t, 3> lo{32767, 32767, 32767}, hi{-32767, -32767, -32767};
    std::size_t at = buf.bytes.size();
    for (const auto& v : s.vertices) {
        for (int a = 0; a < 3; ++a) {
            Put(buf.bytes, static_cast<std::int16_t>(v[static_cast<std::size_t>(a)]));
            lo[static_cast<std::size_t>(a)] =
                std::min(lo[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(a)]);
            hi[static_cast<std::size_t>(a)] =
                std::max(hi[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(a)]);
        }
        Put(buf.bytes, std::int16_t{0});
    }
    if (s.vertices.empty()) lo = hi = {0, 0, 0};
    acc.push_back(Accessor(buf.View(at, kArrayBuffer, 8), kShort, s.vertices.size(), "VEC3", true));
    acc.back()["min"] = lo;
    acc.back()["max"] = hi;
    at = buf.bytes.size();
    for (const auto& v : s.vertices) {
        for (std::size_t a = 3; a < 6; ++a) Put(buf.bytes, static_cast<std::int16_t>(v[a]));
        Put(buf.bytes, std::int16_t{0});
    }
    acc.push_back(Accessor(buf.View(at, kArrayBuffer, 8), kShort, s.vertices.size(), "VEC3", true));
    at = buf.bytes.size();
    for (const auto& v : s.vertices)
        for (std::size_t a = 6; a < 8; ++a) {
            if (s.unormUvs)
                Put(buf.bytes, static_cast<std::uint16_t>(v[a]));
            else
                Put(buf.bytes, v[a]);
        }
    acc.push_back(Accessor(buf.View(at, kArrayBuffer, 0), s.unormUvs ? kUshort : kFloat, s.vertices.size(),
                           "VEC2", s.unormUvs));
    at = buf.bytes.size();
    const bool shortIndices = s.vertices.size() <= 65535;
    for (std::uint32_t i : s.indices) {
        if (shortIndices)
            Put(buf.bytes, static_cast<std::uint16_t>(i));
        else
            Put(buf.bytes, i);
    }
    acc.push_back(Accessor(buf.View(at, kIndexBuffer, 0), shortIndices ? kUshort : kUint, s.indices.size(),
                           "SCALAR", false));
    return acc;
}

}  // namespace

std::vector<std::uint8_t> EncodeGlb(const KitMesh& mesh, const std::string& name) {
    const Stored stored = Quantize(mesh);
    Buffer buf;
    nlohmann::json doc = {{"asset", {{"version", "2.0"}, {"generator", "swirlkit content kit"}}},
                          {"extensionsUsed", {"KHR_mesh_quantization"}},
                          {"extensionsRequired", {"KHR_mesh_quantization"}},
                          {"scene", 0},
                          {"scenes", {{{"nodes", {0}}}}},
                          {"nodes",
                           {{{"name", name},
                             {"mesh", 0},
                             {"translation", {stored.centre.x, stored.centre.y, stored.centre.z}},
                             {"scale", {stored.half.x, stored.half.y, stored.half.z}}}}}};
    doc["accessors"] = PackArrays(stored, buf);
    nlohmann::json primitive = {
        {"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}}, {"indices", 3}, {"mode", 4}};
    nlohmann::json meshJson = {{"name", name}, {"primitives", nlohmann::json::array({primitive})}};
    doc["meshes"] = nlohmann::json::array({meshJson});
    doc["bufferViews"] = buf.views;
    doc["buffers"] = {{{"byteLength", buf.bytes.size()}}};
    std::string json = doc.dump();
    while (json.size() % 4 != 0) json.push_back(' ');
    std::vector<std::uint8_t> out;
    Put(out, kMagic), Put(out, std::uint32_t{2});
    Put(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + buf.bytes.size()));
    Put(out, static_cast<std::uint32_t>(json.size())), Put(out, kJsonChunk);
    out.insert(out.end(), json.begin(), json.end());
    Put(out, static_cast<std::uint32_t>(buf.bytes.size())), Put(out, kBinChunk);
    out.insert(out.end(), buf.bytes.begin(), buf.bytes.end());
    return out;
}

namespace {

std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("truncated .glb");
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Every element's components of an accessor as floats, normalised integers mapped as glTF maps them.
std::vector<float> ReadAccessor(const nlohmann::json& doc, const std::vector<std::uint8_t>& bytes,
                                std::size_t bin, int index, int components) {
    const auto& a = doc.at("accessors").at(static_cast<std::size_t>(index));
    const auto& v = doc.at("bufferViews").at(a.at("bufferView").get<std::size_t>());
    const int type = a.at("componentType").get<int>();
    const std::size_t size = type == kFloat || type == kUint ? 4 : 2;
    const std::size_t stride = v.value("byteStride", size * static_cast<std::size_t>(components));
    const std::size_t count = a.at("count").get<std::size_t>(),
                      start = bin + v.at("byteOffset").get<std::size_t>();
    if (count > 0 &&
        start + stride * (count - 1) + size * static_cast<std::size_t>(components) > bytes.size())
        throw std::runtime_error("truncated .glb");
    std::vector<float> out;
    out.reserve(count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t c = 0; c < static_cast<std::size_t>(components); ++c) {
            const std::uint8_t* p = bytes.data() + start + stride * i + size * c;
            if (type == kFloat) {
                float f;
                std::memcpy(&f, p, 4);
                out.push_back(f);
            } else if (type == kUint) {
                std::uint32_t u;
                std::memcpy(&u, p, 4);
                out.push_back(static_cast<float>(u));
            } else if (type == kShort) {
                std::int16_t q;
                std::memcpy(&q, p, 2);
                out.push_back(FromSnorm(q));
            } else {
                std::uint16_t q;
                std::memcpy(&q, p, 2);
                out.push_back(a.value("normalized", false) ? FromUnorm(q) : static_cast<float>(q));
            }
        }
    return out;
}

glm::vec3 Vec3Of(const nlohmann::json& node, const char* key, float fallback) {
    if (!node.contains(key)) return glm::vec3(fallback);
    const auto& v = node.at(key);
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

}  // namespace

namespace {

// The mesh of a glTF document whose buffer views count from byte `bin` of `bytes`.
KitMesh DecodeMesh(const nlohmann::json& doc, const std::vector<std::uint8_t>& bytes, std::size_t bin) {
    const auto& node = doc.at("nodes").at(0);
    const glm::vec3 t = Vec3Of(node, "translation", 0.0f), s = Vec3Of(node, "scale", 1.0f);
    const auto& primitive = doc.at("meshes").at(0).at("primitives").at(0);
    const auto& attributes = primitive.at("attributes");
    const auto pos = ReadAccessor(doc, bytes, bin, attributes.at("POSITION"), 3);
    const auto nor = ReadAccessor(doc, bytes, bin, attributes.at("NORMAL"), 3);
    const auto uvs = ReadAccessor(doc, bytes, bin, attributes.at("TEXCOORD_0"), 2);
    // Indices are whole numbers below 2^24 (the vertex counts of the kit's meshes), exact as floats.
    const auto idx = ReadAccessor(doc, bytes, bin, primitive.at("indices"), 1);
    KitMesh m;
    for (std::size_t i = 0; i + 2 < pos.size(); i += 3) {
        const glm::vec3 p = s * glm::vec3(pos[i], pos[i + 1], pos[i + 2]) + t;
        m.positions.emplace_back(-p.x, p.y, p.z);
        const glm::vec3 n = glm::vec3(nor.at(i), nor.at(i + 1), nor.at(i + 2)) / s;
        const float length = glm::length(n);
        const glm::vec3 unit = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
        m.normals.emplace_back(-unit.x, unit.y, unit.z);
    }
    for (std::size_t i = 0; i + 1 < uvs.size(); i += 2) m.uvs.emplace_back(uvs[i], 1.0f - uvs[i + 1]);
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        m.indices.insert(m.indices.end(),
                         {static_cast<std::uint32_t>(idx[i]), static_cast<std::uint32_t>(idx[i + 2]),
                          static_cast<std::uint32_t>(idx[i + 1])});
    return m;
}

// A .glb's JSON and where its binary chunk's data starts.
std::pair<nlohmann::json, std::size_t> GlbParts(const std::vector<std::uint8_t>& bytes) {
    if (ReadU32(bytes, 0) != kMagic) throw std::runtime_error("not a .glb file");
    const std::uint32_t jsonLength = ReadU32(bytes, 12);
    if (20 + static_cast<std::size_t>(jsonLength) + 8 > bytes.size())
        throw std::runtime_error("truncated .glb");
    return {nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength), 20 + jsonLength + 8};
}

}  // namespace

KitMesh DecodeGlb(const std::vector<std::uint8_t>& bytes) {
    const auto [doc, bin] = GlbParts(bytes);
    return DecodeMesh(doc, bytes, bin);
}

std::string EncodeGltfPrefix(const std::vector<std::uint8_t>& glb, const std::string& glbFile,
                             std::size_t triangles, const std::string& name) {
    auto [doc, bin] = GlbParts(glb);
    doc["buffers"] = {{{"uri", glbFile}, {"byteLength", glb.size()}}};
    for (auto& v : doc.at("bufferViews")) v["byteOffset"] = v.at("byteOffset").get<std::size_t>() + bin;
    doc["nodes"][0]["name"] = name;
    doc["meshes"][0]["name"] = name;
    auto& accessors = doc.at("accessors");
    const auto& primitive = doc.at("meshes").at(0).at("primitives").at(0);
    const int indexAccessor = primitive.at("indices").get<int>();
    auto& indexCount = accessors.at(static_cast<std::size_t>(indexAccessor)).at("count");
    if (triangles * 3 > indexCount.get<std::size_t>())
        throw std::runtime_error(name + ": more triangles than the mesh has");
    indexCount = triangles * 3;
    // The vertices that the first triangles use come first (the kit adds a part's vertices with its
    // triangles), so the prefix's vertices are a prefix too: as many as its highest index names.
    const auto idx = ReadAccessor(doc, glb, 0, indexAccessor, 1);
    std::size_t vertices = 0;
    for (float i : idx) vertices = std::max(vertices, static_cast<std::size_t>(i) + 1);
    for (const char* attribute : {"POSITION", "NORMAL", "TEXCOORD_0"})
        accessors.at(primitive.at("attributes").at(attribute).get<std::size_t>())["count"] = vertices;
    auto& position = accessors.at(primitive.at("attributes").at("POSITION").get<std::size_t>());
    const auto& view = doc.at("bufferViews").at(position.at("bufferView").get<std::size_t>());
    std::array<std::int16_t, 3> lo{32767, 32767, 32767}, hi{-32767, -32767, -32767};
    for (std::size_t v = 0; v < vertices; ++v)
        for (std::size_t a = 0; a < 3; ++a) {
            std::int16_t q;
            std::memcpy(&q, glb.data() + view.at("byteOffset").get<std::size_t>() + v * 8 + a * 2, 2);
            lo[a] = std::min(lo[a], q), hi[a] = std::max(hi[a], q);
        }
    position["min"] = lo;
    position["max"] = hi;
    return doc.dump() + "\n";
}

KitMesh DecodeGltfPrefix(const std::string& gltf, const std::vector<std::uint8_t>& glb) {
    return DecodeMesh(nlohmann::json::parse(gltf), glb, 0);
}

KitMesh AsStored(const KitMesh& mesh) {
    return DecodeGlb(EncodeGlb(mesh, ""));
}

}  // namespace swirlkit::kit
