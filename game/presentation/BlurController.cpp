/*
 * Blurs the camera picture by shrinking it into a temporary target and passing it between
 * temporaries with widening taps. At most two temporaries are held at once, and each is released
 * after its last read.
 */
#include "game/presentation/BlurController.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

engine::Material& BlurController::material() {
    // The material is created once and kept, so a blurShader assigned after the first use has no
    // effect.
    if (!m_Material)
        m_Material = std::make_shared<engine::Material>(
            blurShader ? std::shared_ptr<const engine::Shader>(blurShader)
                       : engine::Shader::Builtin(engine::ShaderKind::FourTap));
    return *m_Material;
}

void BlurController::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    auto& g = services().Get<engine::Graphics>();
    const int w = source.Width() / 4, h = source.Height() / 4;
    engine::RenderTexture* buffer = &g.GetTemporary(w, h);
    g.BlitMultiTap(source, *buffer, material(),
                   {engine::Vec2(-1, -1), engine::Vec2(-1, 1), engine::Vec2(1, 1), engine::Vec2(1, -1)});
    for (int i = 0; i < iterations; ++i) {
        engine::RenderTexture& next = g.GetTemporary(w, h);
        // With the default spread of 0.6 the three passes use offsets 0.5, 1.1 and 1.7.
        const float o = static_cast<float>(i) * blurSpread + 0.5f;
        g.BlitMultiTap(*buffer, next, material(),
                       {engine::Vec2(-o, -o), engine::Vec2(-o, o), engine::Vec2(o, o), engine::Vec2(o, -o)});
        // Released only after the pass has read it; next then becomes the source of the following
        // pass.
        g.ReleaseTemporary(*buffer);
        buffer = &next;
    }
    g.Blit(*buffer, destination);
    g.ReleaseTemporary(*buffer);
}

void BlurController::Describe(engine::TypeBuilder<BlurController>& t) {
    t.Field("iterations", &BlurController::iterations)
        .Field("blurSpread", &BlurController::blurSpread)
        .Field("blurShader", &BlurController::blurShader);
}
