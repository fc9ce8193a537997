#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/SceneSystem.h"

namespace platform {
class Scene;
} // namespace platform

namespace platform::sdl {

class GpuResources;
class MeshPass;
class ShadowPass;
class OutlinePass;
class LinePass;
class ParticlePass;
class UiPass;

// Draws a scene into the current OpenGL framebuffer. It only reads the scene (its
// particle simulation and poses are its own), so a run plays the same with or
// without it. Registered as a scene system it draws in the frame's render phase.
//
// Order: clear to the main camera's background colour; the sun's shadow map; opaque
// meshes; see-through meshes; outlines; lines; particles; then the interface on top. Without a main
// camera only the interface is drawn, over a dark grey.
class SceneRenderer final : public SceneSystem {
public:
    // Pictures are read from `pictureFolder` (see PictureFiles) as they are first drawn.
    SceneRenderer(Scene& scene, std::filesystem::path pictureFolder);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 context; false with a message when shaders fail.
    bool Init(std::string& error);
    // The framebuffer's size in pixels (the scene's input screen size too).
    void SetViewport(glm::ivec2 pixels) { _viewport = pixels; }
    // Clear to nothing (alpha 0) instead of the camera's background: pictures of objects.
    void SetTransparentBackground(bool transparent) { _transparent = transparent; }
    // Low or high (see RenderQuality); high until told. After Init.
    void SetQuality(bool high);

    void Render() override { Draw(); }
    void Draw();

private:
    Scene& _scene;
    std::filesystem::path _pictureFolder;
    glm::ivec2 _viewport{1, 1};
    bool _transparent = false;
    std::unique_ptr<GpuResources> _gpu;
    std::unique_ptr<MeshPass> _meshes;
    std::unique_ptr<ShadowPass> _shadows;
    std::unique_ptr<OutlinePass> _outlines;
    std::unique_ptr<LinePass> _lines;
    std::unique_ptr<ParticlePass> _particles;
    std::unique_ptr<UiPass> _ui;
};

} // namespace platform::sdl
