#include "platform/backend/sdl/SceneRenderer.h"

#include "platform/backend/sdl/GpuResources.h"
#include "platform/backend/sdl/LinePass.h"
#include "platform/backend/sdl/MeshPass.h"
#include "platform/backend/sdl/OutlinePass.h"
#include "platform/backend/sdl/ParticlePass.h"
#include "platform/backend/sdl/RenderView.h"
#include "platform/backend/sdl/ShadowPass.h"
#include "platform/backend/sdl/UiPass.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace platform::sdl {

SceneRenderer::SceneRenderer(Scene& scene, std::filesystem::path pictureFolder)
    : _scene(scene), _pictureFolder(std::move(pictureFolder)) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init(std::string& error) {
    _gpu = std::make_unique<GpuResources>(_pictureFolder);
    if (!_gpu->Init(error)) return false;
    _meshes = std::make_unique<MeshPass>();
    _shadows = std::make_unique<ShadowPass>();
    _outlines = std::make_unique<OutlinePass>();
    _lines = std::make_unique<LinePass>();
    _particles = std::make_unique<ParticlePass>();
    _ui = std::make_unique<UiPass>();
    glFrontFace(GL_CW); // see RenderView: facing triangles run clockwise on screen
    glCullFace(GL_BACK);
    glEnable(GL_MULTISAMPLE);
    return true;
}

void SceneRenderer::SetQuality(bool high) {
    if (_shadows) _shadows->SetQuality(high);
}

void SceneRenderer::Draw() {
    if (!_gpu) return;
    const glm::vec2 viewport(_viewport);
    glViewport(0, 0, _viewport.x, _viewport.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const Camera* camera = Camera::Main(_scene);
    const glm::vec4 background = camera ? glm::clamp(camera->backgroundColor, glm::vec4(0.0f), glm::vec4(1.0f))
                                        : glm::vec4(0.12f, 0.12f, 0.13f, 1.0f);
    if (_transparent) glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    else glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (camera && camera->enabled()) {
        const RenderView view = MakeRenderView(*camera, viewport);
        _meshes->Collect(_scene, view, *_gpu);
        std::vector<const MeshDraw*> casters;
        for (const auto* list : {&_meshes->opaque(), &_meshes->transparent()})
            for (const MeshDraw& d : *list)
                if (d.castsShadow) casters.push_back(&d);
        _shadows->Draw(casters, LightDirection(), *_gpu);
        glViewport(0, 0, _viewport.x, _viewport.y);
        _meshes->DrawOpaque(view, *_gpu, _shadows.get());
        _meshes->DrawTransparent(view, *_gpu, _shadows.get());
        _outlines->Draw(_scene, view, *_gpu);
        _lines->Draw(_scene, view, *_gpu);
        _particles->Draw(_scene, view, *_gpu);
    }
    _ui->Draw(_scene, viewport, *_gpu);

    if (const std::string error = gl::TakeError(); !error.empty()) _gpu->WarnOnce("render: " + error);
}

} // namespace platform::sdl
