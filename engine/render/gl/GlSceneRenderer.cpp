#include "engine/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlGraphics.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/scene/Scene.h"

namespace engine::gl {

static constexpr Vec4 kNoUvTransform{1, 1, 0, 0};

// An sRGB colour in linear light (alpha as it is), for the lit shader, which lights in linear light.
static Color Linear(const Color& c) {
    const auto decode = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return {decode(c.r), decode(c.g), decode(c.b), c.a};
}

// Sprites and labels share this quad from (0, 0) to (1, 1), and their model matrix stretches it to
// size. Its two triangles have six indices, hence the range {0, 6} in their items.
static std::shared_ptr<Mesh> MakeUnitQuad() {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m->SetNormals(std::vector<Vec3>(4, Vec3(0, 0, -1)));
    m->SetUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->SetIndices({0, 1, 2, 0, 2, 3});
    return m;
}

// A soft round dot for particles.
static std::shared_ptr<Texture> MakeDot() {
    constexpr int n = 32;
    auto t = std::make_shared<Texture>(n, n, Color32{255, 255, 255, 0});
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to -1..1, so x = 0 gives -0.96875 and x = 31 gives 0.96875,
            // which keeps the dot symmetrical.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            // Alpha is full up to two thirds of the radius and then falls evenly to 0 at the rim:
            // distance 0.9 gives 0.3, stored as 76. The corners lie beyond the rim and clamp to 0.
            const float a = Clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f);
            t->SetPixel32(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255.0f)});
        }
    }
    t->SetWrap(TextureWrap::Clamp);
    t->Apply();
    return t;
}

SceneRenderer::SceneRenderer(TextureCache& textures, MeshCache& meshes, VertexStream& stream, TextCache& text)
    : textures_(textures),
      meshes_(meshes),
      stream_(stream),
      text_(text),
      color_("Particles", kColorVertex, kColorFragment),
      quad_(MakeUnitQuad()),
      dot_(MakeDot()) {}

// In doubt the renderer is drawn: with culling off, or without known bounds, nothing is rejected.
// The frustum must already be that of the current camera, which Prepare sets before it collects.
bool SceneRenderer::OutOfView(const Renderer& r) {
    Vec3 lo, hi;
    if (!culling_ || !frustum_ || !r.WorldBounds(lo, hi) || frustum_->MayShow(lo, hi)) return false;
    ++culled_;
    return true;
}

void SceneRenderer::AddMesh(MeshRenderer& r) {
    const auto* filter = r.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->Indices().empty() || OutOfView(r)) return;
    const auto& mesh = filter->sharedMesh;
    const Mat4 model = r.transform().LocalToWorld();
    // The distance runs from the eye to the object's origin, not to the nearest point or the
    // centre of its mesh.
    const float distance = glm::length(Vec3(model[3]) - eye_);
    // Mirroring, such as a scale of (-1, 1, 1), makes the determinant negative and reverses the
    // winding on screen. The front face has to be swapped then, or culling would remove the
    // visible side.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const auto& materials = r.sharedMaterials;
    for (std::size_t i = 0; i < mesh->SubMeshCount(); ++i) {
        // Submeshes beyond the end of the material list use its last entry: three submeshes with
        // two materials get 0, 1 and 1. A null entry falls back to the default material below.
        const Material* m =
            materials.empty() ? &defaultMaterial_ : materials[std::min(i, materials.size() - 1)].get();
        if (!m) m = &defaultMaterial_;
        Item item{m,
                  m->MainTexture(),
                  mesh,
                  model,
                  m->GetColor(),
                  kNoUvTransform,
                  mesh->GetSubMesh(i),
                  distance,
                  r.sortingOrder,
                  m->Kind() == ShaderKind::Lit,
                  m->doubleSided ? Facing::Both
                  : mirrored     ? Facing::CounterClockwise
                                 : Facing::Clockwise};
        (m->IsTransparent() ? transparent_ : opaque_).push_back(std::move(item));
    }
}

void SceneRenderer::AddSprite(SpriteRenderer& r) {
    if (!r.sprite || OutOfView(r)) return;
    const Sprite& s = *r.sprite;
    const Vec2 size = s.WorldSize();
    // The pivot is a fraction of the size: a 2 by 4 sprite with pivot (0.5, 0.5) starts at (-1,
    // -2) and so is centred on its object.
    const Vec2 lo = -s.pivot * size;
    // The quad is scaled first, then shifted, then placed by the object's transform, so the shift
    // is in the sprite's own units. The sorting distance below is therefore measured to the quad's
    // shifted corner.
    const Mat4 model = glm::scale(glm::translate(r.transform().LocalToWorld(), Vec3(lo, 0)), Vec3(size, 1));
    const Rect uv = s.UvRect();
    Vec4 uvt(uv.width, uv.height, uv.x, uv.y);
    // A flip negates the scale and starts from the opposite edge. With x = 0.25 and width 0.5, u
    // runs from 0.75 down to 0.25, which stays inside the sprite's own part of the texture.
    if (r.flipX) uvt = {-uvt.x, uvt.y, uvt.z + uv.width, uvt.w};
    if (r.flipY) uvt = {uvt.x, -uvt.y, uvt.z, uvt.w + uv.height};
    const auto m = r.sharedMaterial();
    Color c = r.color;
    if (m) {
        const Color mc = m->GetColor();
        c = {c.r * mc.r, c.g * mc.g, c.b * mc.b, c.a * mc.a};
    }
    // Sprites are always blended and unlit, whatever their material says. The null mesh stands for
    // the shared quad, and both sides show, so a flipped or turned sprite does not vanish.
    transparent_.push_back({m ? m.get() : &defaultMaterial_,
                            s.texture,
                            nullptr,
                            model,
                            c,
                            uvt,
                            {0, 6},
                            glm::length(Vec3(model[3]) - eye_),
                            r.sortingOrder,
                            false,
                            Facing::Both});
}

void SceneRenderer::AddText(TextMesh& t, const Font* defaultFont) {
    const TextCache::Entry* label = text_.Label(t, defaultFont);
    if (!label || !label->texture || label->lineHeight <= 0) return;
    const TextCache::Entry& e = *label;
    const float perPixel = t.characterSize / static_cast<float>(e.lineHeight);
    const Vec2 size(static_cast<float>(e.width) * perPixel, static_cast<float>(e.height) * perPixel);
    const Vec2 lo(-HorizontalFraction(t.anchor) * size.x, -VerticalFraction(t.anchor) * size.y);
    const Vec2 inkLo = lo + Vec2(static_cast<float>(e.ink.x0), static_cast<float>(e.ink.y0)) * perPixel;
    const Vec2 inkSize =
        Vec2(static_cast<float>(e.ink.Width()), static_cast<float>(e.ink.Height())) * perPixel;
    const Mat4 model =
        glm::scale(glm::translate(t.transform().LocalToWorld(), Vec3(inkLo, 0)), Vec3(inkSize, 1));
    transparent_.push_back({&defaultMaterial_,
                            e.texture,
                            nullptr,
                            model,
                            t.color,
                            Vec4(e.uv.width, e.uv.height, e.uv.x, e.uv.y),
                            {0, 6},
                            glm::length(Vec3(model[3]) - eye_),
                            0,
                            false,
                            Facing::Both});
}

// Everything the renderer may draw, in one list so that it keeps the scene's creation order.
static bool IsDrawn(const Component& c) {
    return dynamic_cast<const MeshRenderer*>(&c) || dynamic_cast<const SpriteRenderer*>(&c) ||
           dynamic_cast<const TextMesh*>(&c) || dynamic_cast<const ParticleBurst*>(&c);
}
static const ComponentQuery kDrawn{&IsDrawn};

// The lists are rebuilt for each camera because they hold plain pointers to components and
// materials, which may be gone by the next draw.
void SceneRenderer::Collect(Scene& scene, const Camera& camera, const Font* defaultFont) {
    opaque_.clear();
    transparent_.clear();
    bursts_.clear();
    for (Component* c : scene.ComponentsMatching(kDrawn)) {
        if (!c->Enabled() || !c->gameObject().ActiveInHierarchy() || !camera.Draws(c->gameObject().Layer()))
            continue;
        if (auto* mr = ComponentAs<MeshRenderer>(c))
            AddMesh(*mr);
        else if (auto* sr = ComponentAs<SpriteRenderer>(c))
            AddSprite(*sr);
        else if (auto* tm = ComponentAs<TextMesh>(c))
            AddText(*tm, defaultFont);
        else if (auto* pb = ComponentAs<ParticleBurst>(c); pb && pb->IsPlaying())
            bursts_.push_back(pb);
    }
}

void SceneRenderer::SetFacing(Facing f) {
    if (f == facing_) return;
    if (f == Facing::Both)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // The side that counts as front changes, while the culled side stays GL_BACK as Draw set it.
    if (f != Facing::Both) glFrontFace(f == Facing::Clockwise ? GL_CW : GL_CCW);
    facing_ = f;
}

Program& SceneRenderer::ProgramFor(bool lit, bool textured) {
    const std::size_t t = textured ? 1 : 0;
    auto& slot = lit ? lit_[t][static_cast<std::size_t>(light_.count - 1)] : unlit_[t];
    if (!slot) {
        const std::string name = (lit ? "Lit" + std::to_string(light_.count) : std::string("Unlit")) +
                                 (textured ? "" : "Untextured");
        slot = std::make_unique<Program>(name, kMeshVertex,
                                         lit ? LitFragment(light_.count, textured) : UnlitFragment(textured));
    }
    return *slot;
}

Program& SceneRenderer::Use(bool lit, bool textured) {
    Program& p = ProgramFor(lit, textured);
    if (current_ == &p) return p;
    current_ = &p;
    p.Use();
    if (std::find(primed_.begin(), primed_.end(), &p) != primed_.end()) return p;
    primed_.push_back(&p);
    p.Set("uViewProj", viewProj_);
    if (textured) p.Set("uTex", 0);
    if (!lit) return p;
    std::array<Vec3, kMaxLights> directions, colors;
    for (std::size_t i = 0; i < light_.lights.size(); ++i) {
        directions[i] = light_.lights[i].direction;
        colors[i] = light_.lights[i].color;
    }
    p.Set("uLightDir", directions.data(), light_.count);
    p.Set("uLightColor", colors.data(), light_.count);
    p.Set("uAmbient", light_.ambient);
    return p;
}

void SceneRenderer::DrawItems(const std::vector<Item>& items) {
    const auto sameDraw = [](const Item& a, const Item& b) {
        return a.lit == b.lit && a.texture == b.texture && a.mesh == b.mesh && a.range == b.range &&
               a.facing == b.facing;
    };
    instances_.clear();
    for (const Item& it : items) {
        const Color c = it.lit ? Linear(it.color) : it.color;
        instances_.push_back({it.model, Vec4(c.r, c.g, c.b, c.a), it.uvTransform});
    }
    meshes_.UploadInstances(instances_);
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && sameDraw(items[first], items[end])) ++end;
        const Item& it = items[first];
        Use(it.lit, it.textured());
        SetFacing(it.facing);
        textures_.Bind(it.texture);
        const GpuMesh& g = meshes_.Bind(it.mesh ? it.mesh : quad_);
        meshes_.UseInstances(first);
        const std::size_t start = std::min<std::size_t>(it.range.indexStart, g.indexCount);
        const std::size_t count = std::min<std::size_t>(it.range.indexCount, g.indexCount - start);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(start * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(end - first));
        ++drawCalls_;
        first = end;
    }
}

void SceneRenderer::DrawParticles(const std::vector<ParticleBurst*>& bursts) {
    particleVertices_.clear();
    for (const ParticleBurst* b : bursts) {
        const Color& c = b->startColor;
        for (const auto& p : b->Particles()) {
            const float h = b->SizeAt(p.age) * 0.5f;
            const Vec3 dx = right_ * h, dy = up_ * h;
            const Vec3 q[4] = {p.position - dx - dy, p.position + dx - dy, p.position + dx + dy,
                               p.position - dx + dy};
            const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i)
                particleVertices_.push_back({q[i].x, q[i].y, q[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
        }
    }
    if (particleVertices_.empty()) return;
    current_ = &color_;
    color_.Use();
    color_.Set("uViewProj", viewProj_);
    color_.Set("uTex", 0);
    textures_.Bind(dot_);
    stream_.Upload(particleVertices_);
    stream_.DrawQuads(0, particleVertices_.size() / 4);
    ++drawCalls_;
}

static void Clear(const Camera& camera, const DepthSlice& slice) {
    if (camera.clearFlags == CameraClear::Color)
        ClearTarget(camera.backgroundColor);
    else if (camera.clearFlags == CameraClear::DepthOnly && !slice.unused)
        ClearTarget(std::nullopt);
}

void SceneRenderer::Prepare(Scene& scene, const Camera& camera, int width, int height,
                            const Font* defaultFont) {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    viewProj_ = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    eye_ = camera.transform().Position();
    right_ = camera.Right();
    up_ = camera.Up();
    light_ = FindLight(scene);
    frustum_.emplace(viewProj_);
    culled_ = 0;
    Collect(scene, camera, defaultFont);
    background_.clear();
    if (camera.clearFlags == CameraClear::Color) {
        const Color& sky = camera.backgroundColor;
        const auto isSky = [&](const Item& it) {
            return !it.lit && !it.textured() && it.color.r == sky.r && it.color.g == sky.g &&
                   it.color.b == sky.b;
        };
        std::copy_if(opaque_.begin(), opaque_.end(), std::back_inserter(background_), isSky);
        std::erase_if(opaque_, isSky);
    }
    // Stable, so that what is drawn in which order never depends on what was culled.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.lit != b.lit) return a.lit;
        if (a.facing != b.facing) return a.facing < b.facing;
        if (a.texture != b.texture) return a.texture.get() < b.texture.get();
        if (a.mesh != b.mesh) return a.mesh.get() < b.mesh.get();
        return a.range.indexStart < b.range.indexStart;
    });
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });
}

void SceneRenderer::Draw(Scene& scene, const Camera& camera, int width, int height, const Font* defaultFont,
                         const DepthSlice& slice) {
    drawCalls_ = 0;
    Clear(camera, slice);
    SetDepthRange(slice.nearEnd, slice.farEnd);
    Prepare(scene, camera, width, height, defaultFont);
    primed_.clear();
    current_ = nullptr;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    facing_ = Facing::Both;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (!background_.empty()) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawItems(background_);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    DrawItems(opaque_);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(transparent_);
    SetFacing(Facing::Both);
    DrawParticles(bursts_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    SetDepthRange(0.0f, 1.0f);
}

}  // namespace engine::gl
