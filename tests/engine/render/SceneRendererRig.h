#pragma once
// A scene renderer with GPU caches of its own, for tests and benchmarks that draw a camera's view
// themselves (the host's renderer keeps its own). Needs a current GL context.
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlSceneRenderer.h"
#include "engine/render/gl/GlText.h"
#include "engine/render/gl/GlTextures.h"

namespace engine::test {

struct SceneRendererRig {
    gl::TextureCache textures;
    gl::MeshCache meshes;
    gl::VertexStream stream;
    gl::TextCache text;
    gl::SceneRenderer renderer{textures, meshes, stream, text};
};

}  // namespace engine::test
