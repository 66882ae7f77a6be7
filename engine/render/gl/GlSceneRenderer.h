#pragma once
// Draws what one camera sees (the objects on the layers of its culling mask) into the bound target: opaque
// meshes first (lit or unlit), then, back to front (by sorting order first), transparent meshes, sprites and
// world text, then particles as camera-facing squares. Meshes show their front faces only (clockwise seen
// from the front; objects scaled by a mirroring scale keep theirs), unless their material is double-sided;
// sprites, text and particles show from both sides.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlText.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {
class Scene;
class MeshRenderer;
class Renderer;
class SpriteRenderer;
class TextMesh;
class ParticleBurst;
struct Font;
}  // namespace engine

namespace engine::gl {

// The part of the target's depth range a camera draws into. Cameras that each start afresh (clearing
// depth only, over what earlier cameras drew) may instead take slices of the range, each nearer than the
// ones before: what a later camera draws then lies in front of all that came before, as after a depth
// clear, without filling the depth buffer again. `unused` says no earlier drawing of this frame reached
// the slice, so that a depth-only clear has nothing to undo.
struct DepthSlice {
    float nearEnd = 0.0f, farEnd = 1.0f;
    bool unused = false;
};

class SceneRenderer {
public:
    enum class Facing { Both, Clockwise, CounterClockwise };

    SceneRenderer(TextureCache& textures, MeshCache& meshes, VertexStream& stream, TextCache& text);

    // Clears as the camera says (a depth-only clear is left out for an unused slice) and draws the scene
    // for a target of width x height pixels, into `slice` of the depth range.
    void Draw(Scene& scene, const Camera& camera, int width, int height, const Font* defaultFont,
              const DepthSlice& slice = {});
    // The CPU half of Draw: gathers and orders what the camera draws, without touching GL.
    void Prepare(Scene& scene, const Camera& camera, int width, int height, const Font* defaultFont);
    // Draw calls issued in the last Draw (benchmarks).
    int DrawCalls() const { return drawCalls_; }
    // Mesh and sprite renderers wholly outside the camera's view are left out (on by default); the
    // picture is the same either way. Culled() counts those left out by the last Prepare.
    void SetCulling(bool on) { culling_ = on; }
    int Culled() const { return culled_; }
    std::size_t Items() const { return background_.size() + opaque_.size() + transparent_.size(); }

private:
    struct Item {
        const Material* material;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Mesh> mesh;  // null: the unit quad
        Mat4 model;
        Color color;
        Vec4 uvTransform;
        SubMesh range;
        float distance;
        int order;
        bool lit;
        Facing facing;
        bool textured() const { return texture != nullptr; }
    };
    void Collect(Scene& scene, const Camera& camera, const Font* defaultFont);
    bool OutOfView(const Renderer& r);  // counts it in culled_
    void AddMesh(MeshRenderer& r);
    void AddSprite(SpriteRenderer& r);
    void AddText(TextMesh& t, const Font* defaultFont);
    // Draws the items in order; neighbours that share program, texture and mesh run as one instanced draw.
    void DrawItems(const std::vector<Item>& items);
    void DrawParticles(const std::vector<ParticleBurst*>& bursts);
    // The program for the prepared light count (lit) or the unlit one, textured or not; built on first
    // use, and given the frame's uniforms at its first use in a Draw.
    Program& Use(bool lit, bool textured);
    Program& ProgramFor(bool lit, bool textured);
    void SetFacing(Facing f);

    TextureCache& textures_;
    MeshCache& meshes_;
    VertexStream& stream_;
    TextCache& text_;
    // By textured, then (lit) light count - 1.
    std::array<std::array<std::unique_ptr<Program>, kMaxLights>, 2> lit_;
    std::array<std::unique_ptr<Program>, 2> unlit_;
    std::vector<const Program*> primed_;  // given this Draw's uniforms
    Program color_;
    std::shared_ptr<Mesh> quad_;
    std::shared_ptr<Texture> dot_;
    Material defaultMaterial_;
    // Opaque, untextured, unlit surfaces of exactly the background that the camera clears to: drawn first,
    // into depth alone, as their colour is already every pixel's.
    std::vector<Item> background_, opaque_, transparent_;
    std::vector<ParticleBurst*> bursts_;
    std::vector<ColorVertex> particleVertices_;
    std::vector<InstanceData> instances_;
    Mat4 viewProj_{1.0f};
    Vec3 eye_{0.0f}, right_{1, 0, 0}, up_{0, 1, 0};
    LightSetup light_;
    const Program* current_ = nullptr;
    Facing facing_ = Facing::Both;
    int drawCalls_ = 0;
    std::optional<Frustum> frustum_;  // of the camera being prepared
    bool culling_ = true;
    int culled_ = 0;
};

}  // namespace engine::gl
