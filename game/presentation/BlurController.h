#pragma once
// A camera image effect that blurs the whole picture: the picture is drawn at a quarter of its size
// (whole pixels) with four taps at (+-1, +-1), then `iterations` passes of four taps at (+-o, +-o) with
// o = i x blurSpread + 0.5 for pass i, then copied to the screen. The taps go through a material made
// from `blurShader` on first use (the built-in four-tap mean when it is not set).
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Material;
struct Shader;
template <class T>
class TypeBuilder;
}  // namespace engine

class BlurController : public engine::Component {
public:
    int iterations = 3;
    float blurSpread = 0.6f;  // pixels of tap offset added per pass
    std::shared_ptr<engine::Shader> blurShader;

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
    static void Describe(engine::TypeBuilder<BlurController>& t);

private:
    engine::Material& material();
    std::shared_ptr<engine::Material> m_Material;
};
