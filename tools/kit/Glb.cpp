/*
 * Encoding packs the mesh arrays into one byte buffer, describes each range in JSON and frames
 * both as the two chunks of a .glb. Decoding finds the arrays again through that JSON and applies
 * the same conversions, each of which is its own inverse. PackArrays fixes the accessor order that
 * EncodeGlb refers to by number: positions, normals, texture coordinates, indices.
 */
#include "tools/kit/Glb.h"

#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace swirlkit::kit {

namespace {

constexpr std::uint32_t kMagic = 0x46546C67, kJsonChunk = 0x4E4F534A, kBinChunk = 0x004E4942;
constexpr int kFloat = 5126, kUint = 5125;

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

struct Buffer {
    std::vector<std::uint8_t> bytes;
    nlohmann::json views = nlohmann::json::array();
    // Closes a view that runs from `begin` to the current end of the buffer, so call it after an
    // array's bytes are written and before the next array starts.
    std::size_t View(std::size_t begin, int target) {
        views.push_back({{"buffer", 0}, {"byteOffset", begin}, {"byteLength", bytes.size() - begin}, {"target", target}});
        return views.size() - 1;
    }
};

nlohmann::json Accessor(std::size_t view, int type, std::size_t count, const char* shape) {
    return {{"bufferView", view}, {"componentType", type}, {"count", count}, {"type", shape}};
}

// The vertex and index arrays in glTF's conventions, packed one after another.
nlohmann::json PackArrays(const KitMesh& m, Buffer& buf) {
    nlohmann::json acc = nlohmann::json::array();
    glm::vec3 lo, hi;
    m.Bounds(lo, hi);
    std::size_t at = buf.bytes.size();
    for (const auto& p : m.positions) Put(buf.bytes, glm::vec3(-p.x, p.y, p.z));
    acc.push_back(Accessor(buf.View(at, 34962), kFloat, m.positions.size(), "VEC3"));
    // Negating x swaps its limits: a range of 1..3 becomes -3..-1, so the new minimum comes from
    // hi.x.
    acc.back()["min"] = {-hi.x, lo.y, lo.z};
    acc.back()["max"] = {-lo.x, hi.y, hi.z};
    at = buf.bytes.size();
    for (const auto& n : m.normals) Put(buf.bytes, glm::vec3(-n.x, n.y, n.z));
    acc.push_back(Accessor(buf.View(at, 34962), kFloat, m.normals.size(), "VEC3"));
    at = buf.bytes.size();
    for (const auto& uv : m.uvs) Put(buf.bytes, glm::vec2(uv.x, 1.0f - uv.y));
    acc.push_back(Accessor(buf.View(at, 34962), kFloat, m.uvs.size(), "VEC2"));
    at = buf.bytes.size();
    // Swapping the last two corners stores (0, 1, 2) as (0, 2, 1). The index count must be a
    // multiple of three, because the accessor below counts every index while this loop writes
    // whole triangles.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        Put(buf.bytes, m.indices[i]), Put(buf.bytes, m.indices[i + 2]), Put(buf.bytes, m.indices[i + 1]);
    acc.push_back(Accessor(buf.View(at, 34963), kUint, m.indices.size(), "SCALAR"));
    return acc;
}

}  // namespace

std::vector<std::uint8_t> EncodeGlb(const KitMesh& mesh, const std::string& name) {
    Buffer buf;
    nlohmann::json doc = {{"asset", {{"version", "2.0"}, {"generator", "swirlkit content kit"}}},
                          {"scene", 0},
                          {"scenes", {{{"nodes", {0}}}}},
                          {"nodes", {{{"name", name}, {"mesh", 0}}}}};
    // Packing must come before the views and the buffer length are read, since it fills both.
    doc["accessors"] = PackArrays(mesh, buf);
    // These numbers are positions in the accessor array, so a change of order in PackArrays must
    // be made here too.
    nlohmann::json primitive = {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}}, {"indices", 3}, {"mode", 4}};
    nlohmann::json meshJson = {{"name", name}, {"primitives", nlohmann::json::array({primitive})}};
    doc["meshes"] = nlohmann::json::array({meshJson});
    doc["bufferViews"] = buf.views;
    // The length is taken before padding, so it covers only mesh data; the chunk may be up to
    // three bytes longer.
    doc["buffers"] = {{{"byteLength", buf.bytes.size()}}};
    // Chunks must be multiples of four bytes long. The JSON is padded with spaces so that it stays
    // valid text, the binary data with zeros.
    std::string json = doc.dump();
    while (json.size() % 4 != 0) json.push_back(' ');
    Pad(buf.bytes, 0);
    std::vector<std::uint8_t> out;
    Put(out, kMagic), Put(out, std::uint32_t{2});
    // The total counts the 12-byte file header and an 8-byte header for each chunk: 400 bytes of
    // JSON and 96 of data give 12 + 8 + 400 + 8 + 96 = 524.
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

template <class T>
std::vector<T> ReadAccessor(const nlohmann::json& doc, const std::uint8_t* bin, int index) {
    const auto& a = doc.at("accessors").at(static_cast<std::size_t>(index));
    const auto& v = doc.at("bufferViews").at(a.at("bufferView").get<std::size_t>());
    std::vector<T> out(a.at("count").get<std::size_t>());
    // Copies the elements as one block from the start of the view, which relies on the tightly
    // packed layout that PackArrays writes.
    std::memcpy(out.data(), bin + v.at("byteOffset").get<std::size_t>(), out.size() * sizeof(T));
    return out;
}

}  // namespace

KitMesh DecodeGlb(const std::vector<std::uint8_t>& bytes) {
    if (ReadU32(bytes, 0) != kMagic) throw std::runtime_error("not a .glb file");
    const std::uint32_t jsonLength = ReadU32(bytes, 12);
    // The JSON starts at byte 20, after the file header and its own chunk header; the further 8
    // below step over the binary chunk's header.
    const auto doc = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
    const std::uint8_t* bin = bytes.data() + 20 + jsonLength + 8;
    const auto& attributes = doc.at("meshes").at(0).at("primitives").at(0).at("attributes");
    KitMesh m;
    m.positions = ReadAccessor<glm::vec3>(doc, bin, attributes.at("POSITION"));
    m.normals = ReadAccessor<glm::vec3>(doc, bin, attributes.at("NORMAL"));
    m.uvs = ReadAccessor<glm::vec2>(doc, bin, attributes.at("TEXCOORD_0"));
    const auto idx = ReadAccessor<std::uint32_t>(doc, bin, doc.at("meshes").at(0).at("primitives").at(0).at("indices"));
    for (auto& p : m.positions) p.x = -p.x;
    for (auto& n : m.normals) n.x = -n.x;
    for (auto& uv : m.uvs) uv.y = 1.0f - uv.y;
    // The same swap again restores the order: (0, 2, 1) becomes (0, 1, 2).
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) m.indices.insert(m.indices.end(), {idx[i], idx[i + 2], idx[i + 1]});
    return m;
}

}  // namespace swirlkit::kit
