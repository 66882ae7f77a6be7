#include "tools/kit/ToyKit.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <future>
#include <stdexcept>

#include "tools/kit/Glb.h"
#include "tools/kit/Raster.h"
#include "tools/kit/Reachability.h"
#include "tools/kit/SceneJson.h"

namespace swirlkit::kit {

ToyPaths PathsOf(const ToyDef& toy) {
    ToyPaths p;
    const std::string& n = toy.name;
    p.mesh = "assets/toys/" + n + ".glb";
    p.touchMesh = "assets/toys/" + n + "_touch.gltf";
    p.emptyTexture = "assets/toys/" + n + "_empty.png";
    p.fullTexture = "assets/toys/" + n + "_full.png";
    p.paintTexture = "assets/toys/" + n + "_paint.png";
    p.sprite = "assets/toys/" + n + "_order.png";
    p.silhouette = "assets/toys/" + n + "_silhouette.png";
    p.material = "assets/materials/toy_" + n + ".json";
    p.skinMaterial = "assets/materials/skin_" + n + ".json";
    p.skinIcon = "assets/skins/" + n + "_icon.png";
    p.turntable = "assets/showcase/" + n + "_turn.png";
    p.templateName = n;
    p.templateName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    p.model = "templates/toys/" + p.templateName + ".json";
    p.skin = "templates/skins/" + p.templateName + "Skin.json";
    return p;
}

// Counts the texels that are exactly equal and cuts the percentage down to a whole number: 1000
// equal texels of 1024 are 97.66 %, reported as 97. Both images must have the same size, as the
// loops follow the first one's, and must not be empty.
int MatchPercent(const Image& a, const Image& b) {
    int equal = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) equal += a.At(x, y) == b.At(x, y) ? 1 : 0;
    const float share =
        static_cast<float>(equal) / (static_cast<float>(a.Width()) * static_cast<float>(a.Height()));
    return static_cast<int>(share * 100.0f);
}

BuiltToy BuildCheckedToy(const ToyDef& toy, const Catalogue& catalogue) {
    BuiltToy b{BuildToyModel(toy, catalogue.textureWidth), PaintToy(toy, catalogue)};
    // Everything below sees the meshes as the game will: rounded as their files keep them, the touch mesh
    // the first triangles of the whole one.
    const std::size_t touchTriangles = b.model.touch.TriangleCount();
    b.model.mesh = AsStored(b.model.mesh);
    const auto glb = EncodeGlb(b.model.mesh, toy.name);
    b.model.touch = DecodeGltfPrefix(EncodeGltfPrefix(glb, toy.name + ".glb", touchTriangles, toy.name), glb);
    const auto lost =
        UnreachableTexels(b.model.touch, b.model.triangleTexel, b.textures.empty, b.textures.finished);
    if (!lost.empty()) throw std::runtime_error(DescribeUnreachable(toy.name, lost));
    if (const int match = MatchPercent(b.textures.empty, b.textures.finished); match >= kPassingMatch)
        throw std::runtime_error(toy.name + ": the unpainted toy already matches its order at " +
                                 std::to_string(match) +
                                 " %, which would pay; let its parts wear more of the texture or print less");
    return b;
}

namespace {

// The reference points into toy.parts, so it is good only as long as the toy is there and its
// parts are not changed.
const PartDef& PartNamed(const ToyDef& toy, const std::string& name) {
    for (const auto& p : toy.parts)
        if (p.name == name) return p;
    throw std::runtime_error("toy \"" + toy.name + "\" has no part \"" + name + "\", which its skin needs");
}

nlohmann::json ModelTemplate(const ToyPaths& p) {
    nlohmann::json def =
        SceneObject("default", {ComponentOf("MeshFilter", {{"mesh", AssetRef(p.mesh)}}),
                                ComponentOf("MeshRenderer", {{"materials", {AssetRef(p.material)}}}),
                                ComponentOf("MeshCollider", {{"sharedMesh", AssetRef(p.touchMesh)}})});
    def["tag"] = "Paintable";
    def["layer"] = "Painable";
    return SceneObject(p.templateName, nlohmann::json::array(), {def});
}

// A bone of the skin: a rigid body at the part it moves. It has no collider: a skin that collided would
// catch on the rings' edges while the ball drops through their gaps, and be left behind. Bones sit on the
// layer that ray casts skip, so that the ball's own ray never stops on its skin.
nlohmann::json Bone(const std::string& name, const Ellipsoid& shape, glm::vec3 origin,
                    nlohmann::json children) {
    nlohmann::json b = SceneObject(
        name,
        {ComponentOf("RigidBody",
                     {{"mass", 0.2}, {"useGravity", false}, {"drag", 2.0}, {"angularDrag", 2.0}})},
        std::move(children), Place{shape.center - origin});
    b["layer"] = "Ignore Raycast";
    return b;
}

// The dressed ball stays small beside the tower's rings; its body still hides the ball (kBallRadius).
constexpr float kSkinScale = 0.45f;

nlohmann::json SkinTemplate(const ToyDef& toy, const ToyPaths& p) {
    const std::string root = p.templateName + "Skin";
    const PartDef& body = PartNamed(toy, "body");
    const glm::vec3 origin(0.0f, body.shape.center.y, 0.0f);
    const nlohmann::json mesh =
        SceneObject("Mesh",
                    {ComponentOf("MeshFilter", {{"mesh", AssetRef(p.mesh)}}),
                     ComponentOf("MeshRenderer", {{"materials", {AssetRef(p.skinMaterial)}}}),
                     ComponentOf("SoftBody", {{"intensity", 0.6}, {"stiffness", 0.35}, {"damping", 0.7}})},
                    nlohmann::json::array(), Place{-body.shape.center});
    nlohmann::json bones = {Bone("Body", body.shape, origin, {mesh}),
                            Bone("Head", PartNamed(toy, "head").shape, origin, {})};
    for (std::size_t i = 0; i + 1 < toy.parts.size(); ++i)
        if (toy.parts[i + 1].mirror && !toy.parts[i].fixed) {
            bones.push_back(Bone("Left", toy.parts[i + 1].shape, origin, {}));
            bones.push_back(Bone("Right", toy.parts[i].shape, origin, {}));
            break;
        }
    nlohmann::json skin =
        ComponentOf("SkinModel", {{"armature", ObjectRef(root + "/Armature")},
                                  {"centerBone", ComponentRef(root + "/Armature/Body", "RigidBody")},
                                  {"mesh", ComponentRef(root + "/Armature/Body/Mesh", "MeshRenderer")}});
    return SceneObject(root, {skin}, {SceneObject("Armature", nlohmann::json::array(), bones)},
                       Place{glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(kSkinScale)});
}

// The picture's shape in one flat dark tone, its edges' softness kept: the shop's hint of the toy in its box.
Image Silhouette(const Image& picture) {
    constexpr Rgba kShade{52, 40, 58, 255};
    Image out(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            out.Set(x, y, {kShade.r, kShade.g, kShade.b, picture.At(x, y).a});
    return out;
}

// The finished toy from the front, turned further in each frame, frames side by side.
Image Turntable(const BuiltToy& b) {
    // The last frame stops one step short of a full turn, so a repeating strip does not show the
    // front twice: eight frames would end at 315 degrees.
    Image strip(kTurnSize * kTurnFrames, kTurnSize);
    for (int f = 0; f < kTurnFrames; ++f) {
        const float turn = 360.0f * static_cast<float>(f) / static_cast<float>(kTurnFrames);
        const Image frame =
            RenderPicture(b.model.mesh, b.textures.finished, FrontView(b.model.mesh, turn, 14.0f), kTurnSize);
        for (int y = 0; y < kTurnSize; ++y)
            for (int x = 0; x < kTurnSize; ++x) strip.Set(f * kTurnSize + x, y, frame.At(x, y));
    }
    return strip;
}

void WriteToy(const ToyDef& toy, const BuiltToy& b, const std::vector<std::uint8_t>& turntable, Output& out) {
    const ToyPaths p = PathsOf(toy);
    const auto glb = EncodeGlb(b.model.mesh, toy.name);
    out.Bytes(p.mesh, glb);
    out.Text(p.touchMesh, EncodeGltfPrefix(glb, std::filesystem::path(p.mesh).filename().string(),
                                           b.model.touch.TriangleCount(), toy.name + "_touch"));
    out.Png(p.emptyTexture, b.textures.empty, Filter::Nearest, Wrap::Repeat);
    out.Png(p.fullTexture, b.textures.finished, Filter::Nearest, Wrap::Repeat);
    out.Png(p.paintTexture, b.textures.empty, Filter::Nearest, Wrap::Repeat);
    const Image picture =
        RenderPicture(b.model.mesh, b.textures.finished, FrontView(b.model.mesh, 28.0f, 14.0f), 128);
    out.Png(p.sprite, picture, Filter::Linear, Wrap::Clamp, {{"pixelsPerUnit", 128}});
    out.Png(p.silhouette, Silhouette(picture), Filter::Linear, Wrap::Clamp, {{"pixelsPerUnit", 128}});
    out.Png(p.skinIcon,
            RenderPicture(b.model.mesh, b.textures.finished, FrontView(b.model.mesh, 0.0f, 8.0f), 96),
            Filter::Linear, Wrap::Clamp, {{"pixelsPerUnit", 96}});
    out.Png(p.turntable, turntable, Filter::Linear, Wrap::Clamp);
    out.Json(p.material, {{"shader", "lit"}, {"color", {1, 1, 1, 1}}, {"mainTexture", p.paintTexture}});
    out.Json(p.skinMaterial, {{"shader", "lit"}, {"color", {1, 1, 1, 1}}, {"mainTexture", p.fullTexture}});
    out.Json(p.model, ModelTemplate(p));
    out.Json(p.skin, SkinTemplate(toy, p));
}

}  // namespace

std::vector<BuiltToy> WriteToys(const Catalogue& catalogue, Output& out) {
    std::vector<std::future<BuiltToy>> jobs;
    for (const auto& toy : catalogue.toys)
        jobs.push_back(
            std::async(std::launch::async, [&catalogue, &toy] { return BuildCheckedToy(toy, catalogue); }));
    std::vector<BuiltToy> built;
    std::string failures;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        try {
            built.push_back(jobs[i].get());
        } catch (const std::exception& e) {
            failures += std::string(failures.empty() ? "" : "\n") + e.what();
        }
    }
    if (!failures.empty()) throw std::runtime_error(failures);
    std::vector<std::future<std::vector<std::uint8_t>>> turntables;
    for (const auto& b : built)
        turntables.push_back(std::async(std::launch::async, [&b] { return EncodePng(Turntable(b)); }));
    for (std::size_t i = 0; i < built.size(); ++i)
        WriteToy(catalogue.toys[i], built[i], turntables[i].get(), out);
    return built;
}

}  // namespace swirlkit::kit
