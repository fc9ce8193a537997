/*
 * Turns the scene into a picture once a frame, and skips the drawing when nothing that shows has
 * changed. Prepare gathers what is visible and folds it into a signature; Render compares that
 * with the last drawn one and calls Submit on a difference, while Draw submits regardless. Submit
 * builds what the passes share, then has DrawArea paint either the whole target or, in low
 * quality, the damaged rectangles of a kept frame that is copied to the target afterwards. The
 * passes hold the state collected in Prepare, so Submit relies on a Prepare in the same frame.
 */
#include "platform/backend/sdl/SceneRenderer.h"

#include "platform/backend/sdl/FrameSignature.h"
#include "platform/backend/sdl/GpuResources.h"
#include "platform/backend/sdl/KeptFrame.h"
#include "platform/backend/sdl/LinePass.h"
#include "platform/backend/sdl/MeshPass.h"
#include "platform/backend/sdl/OutlinePass.h"
#include "platform/backend/sdl/ParticlePass.h"
#include "platform/backend/sdl/RedrawCheck.h"
#include "platform/backend/sdl/ShadowPass.h"
#include "platform/backend/sdl/UiPass.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace platform::sdl {
namespace {

// The game makes its room in its second frame; a scene without meshes at all (the
// interface alone) gets its first picture two frames late, about a millisecond.
constexpr int kFramesToWaitForAMesh = 2;

// Null for a disabled main camera as well as for none; the frame is then just the background and
// the interface.
const Camera* DrawingCamera(const Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    return camera && camera->enabled() ? camera : nullptr;
}

} // namespace

SceneRenderer::SceneRenderer(Scene& scene, std::filesystem::path pictureFolder)
    : _scene(scene), _pictureFolder(std::move(pictureFolder)) {}
// Defined where the passes' headers are included, because unique_ptr needs the complete types to
// delete them.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init(std::string& error, PreparedFont* font) {
    _gpu = std::make_unique<GpuResources>(_pictureFolder);
    if (!_gpu->Init(error, font)) return false;
    _meshes = std::make_unique<MeshPass>();
    _shadows = std::make_unique<ShadowPass>();
    _outlines = std::make_unique<OutlinePass>();
    _lines = std::make_unique<LinePass>();
    _particles = std::make_unique<ParticlePass>();
    _ui = std::make_unique<UiPass>();
    _kept = std::make_unique<KeptFrame>();
    glFrontFace(GL_CW); // see RenderView: facing triangles run clockwise on screen
    glCullFace(GL_BACK);
    glEnable(GL_MULTISAMPLE);
    return true;
}

// Forgetting the damage and the drawn signature makes the next Render draw even if the scene
// stands still. The passes do not exist before Init, hence the null test.
void SceneRenderer::SetQuality(bool high) {
    _high = high;
    if (_shadows) _shadows->SetQuality(high);
    _damage.Forget();
    _drawnValid = false;
}

void SceneRenderer::CheckRedraw() {
    if (!_check) _check = std::make_unique<RedrawCheck>();
}

// Collects this frame's content into the passes, _view and _uiItems, and returns a hash of how it
// looks. Anything that alters the picture has to be signed here, or Render will leave the old
// picture standing.
std::uint64_t SceneRenderer::Prepare() {
    FrameSignature signature;
    signature.Add(_viewport);
    signature.Add(_transparent);
    signature.Add(_high);
    _camera = DrawingCamera(_scene);
    // Signed outside the camera block because DrawArea clears to this colour even when the main
    // camera is disabled.
    if (const Camera* main = Camera::Main(_scene)) signature.Add(main->backgroundColor);
    if (_camera) {
        _view = MakeRenderView(*_camera, glm::vec2(_viewport));
        signature.Add(_view.viewProjection);
        signature.Add(_view.position);
        signature.Add(_view.right);
        signature.Add(_view.up);
        _meshes->Collect(_scene, _view, *_gpu);
        _meshes->Sign(signature);
        _outlines->Collect(_scene, _view, *_gpu);
        _outlines->Sign(signature);
        _lines->Sign(_scene, signature);
        // The simulation steps before it is signed, so the signature describes the particles about
        // to be drawn.
        _particles->Update(_scene);
        _particles->Sign(_scene, signature);
    }
    _uiItems = CollectUi(_scene);
    UiPass::Sign(_uiItems, signature);
    return signature.value();
}

void SceneRenderer::Render() {
    if (!_gpu) return;
    const std::uint64_t signature = Prepare();
    // The camera is tested first: without one Collect did not run, and the lists may still hold an
    // earlier frame's meshes.
    const bool meshes = _camera && (!_meshes->opaque().empty() || !_meshes->transparent().empty());
    // With a limit of 2, a scene without meshes returns here on its first two calls and draws on
    // the third. Once a picture has been drawn, losing all meshes no longer holds a frame back.
    if (!_pictureDrawn && !meshes && _framesHeld < kFramesToWaitForAMesh) {
        ++_framesHeld;
        _drew = false;
        return;
    }
    _drew = !_drawnValid || signature != _drawnSignature;
    if (!_drew) return;
    Submit();
    _drawnSignature = signature;
    _drawnValid = true;
    _pictureDrawn = true;
}

void SceneRenderer::Draw() {
    if (!_gpu) return;
    _drawnSignature = Prepare();
    Submit();
    _drawnValid = true;
    _pictureDrawn = true;
}

// Hash of what can change pixels anywhere, beyond the bounds the passes report. It reads the
// upload count, so it is taken after the passes are built, when this frame's uploads are included.
std::uint64_t SceneRenderer::WholeScreenSignature() const {
    FrameSignature signature;
    signature.Add(_viewport);
    signature.Add(_transparent);
    const Camera* main = Camera::Main(_scene);
    signature.Add(main != nullptr);
    if (main) signature.Add(main->backgroundColor);
    signature.Add(_camera != nullptr);
    if (_camera) {
        signature.Add(_view.viewProjection);
        signature.Add(_view.position);
        signature.Add(_view.forward);
        signature.Add(_view.right);
        signature.Add(_view.up);
    }
    signature.Add(_gpu->uploads());
    return signature.value();
}

// Paints background, scene and interface inside `area`, or everywhere when null. It can run
// several times a frame, so it changes nothing the next call depends on; shadow map and quads must
// be built beforehand.
void SceneRenderer::DrawArea(const std::optional<PixelRect>& area, int upsideDownHeight) {
    const glm::vec2 viewport(_viewport);
    _gpu->area = {area, upsideDownHeight};
    ScissorTo(std::nullopt, _gpu->area);
    glViewport(0, 0, _viewport.x, _viewport.y);
    // glClear obeys the write masks, so a mask left closed by an earlier pass would keep old
    // depth, stencil or colour.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const Camera* main = Camera::Main(_scene);
    const glm::vec4 background = main ? glm::clamp(main->backgroundColor, glm::vec4(0.0f), glm::vec4(1.0f))
                                      : glm::vec4(0.12f, 0.12f, 0.13f, 1.0f);
    if (_transparent) glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    else glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (_camera) {
        _meshes->DrawOpaque(_view, *_gpu, _shadows.get(), area);
        _meshes->DrawTransparent(_view, *_gpu, _shadows.get(), area);
        _outlines->Draw(_view, *_gpu, area);
        _lines->Draw(_view, *_gpu, area);
        _particles->Draw(_view, *_gpu, area);
    }
    _ui->Draw(viewport, *_gpu, area);
    // Limits are lifted again so that later work, such as the copy to the target, is not clipped
    // to this rectangle.
    _gpu->area = {};
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::Submit() {
    const glm::vec2 viewport(_viewport);
    glDisable(GL_SCISSOR_TEST);
    _gpu->area = {};
    _meshesDrawn = _camera ? _meshes->opaque().size() + _meshes->transparent().size() : 0;
    // What every part of the picture needs first: the shadow map, the quads, and the
    // texts laid out (so that the glyph atlas is up to date).
    if (_camera) {
        // Pointers into the mesh pass's own lists, good until those lists next change; they are
        // used up within this call.
        std::vector<const MeshDraw*> casters;
        for (const auto* list : {&_meshes->opaque(), &_meshes->transparent()})
            for (const MeshDraw& d : *list)
                if (d.castsShadow) casters.push_back(&d);
        _shadows->Draw(casters, LightDirection(), *_gpu);
        _lines->Build(_scene, _view, *_gpu);
        _particles->Build(_scene, _view, *_gpu);
    }
    _ui->Build(_uiItems, viewport, *_gpu);

    // The first picture goes straight into the window: copying it there from the kept
    // frame would hold it back by the copy. The next frame finds its kept frame new
    // and draws all of it.
    bool keeping = false;
    // Render and Draw set _pictureDrawn after Submit returns, so it is still false during the
    // first picture.
    if (!_high && _pictureDrawn) {
        GLint target = 0;
        // The caller's framebuffer is noted before the kept one is bound, since the finished
        // picture has to go back there.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        const bool fresh = _kept->Ensure(_viewport, keeping);
        if (keeping) {
            const std::uint64_t whole = WholeScreenSignature();
            // Partial drawing needs a kept frame that still holds the previous picture, an
            // unchanged whole-screen hash and shadows that did not change everywhere; failing one
            // of these, all of it is drawn again.
            const bool everything =
                fresh || whole != _keptWholeScreen || (_camera && _shadows->change() == ShadowPass::Change::All);
            _keptWholeScreen = whole;
            // Reports go between Begin and Finish. A pass left out here would have its changes
            // missing from the rectangles, leaving stale pixels in the kept frame.
            _damage.Begin();
            if (_camera) {
                _damage.AddDamage(_shadows->ChangedOnScreen({&_meshes->opaque(), &_meshes->transparent()}, _view));
                _meshes->ReportTo(_damage);
                _outlines->ReportTo(_damage);
                _lines->items().ReportTo(_damage);
                _particles->items().ReportTo(_damage);
            }
            _ui->items().ReportTo(_damage);
            const std::vector<PixelRect>& damage = _damage.Finish({glm::ivec2(0), _viewport}, everything);
            _kept->Bind();
            for (const PixelRect& area : damage) DrawArea(area, _kept->height());
            if (_check && !everything)
                if (const KeptFrame* reference = _check->Reference(_viewport)) {
                    // Not limited even to the screen: an item whose bounds were wrongly
                    // off it would be skipped by every rectangle, the whole screen's too.
                    DrawArea(std::nullopt, reference->height());
                    _check->Compare(*_kept, _scene.time.frameCount);
                }
            _kept->CopyTo(static_cast<GLuint>(target));
        } else {
            // This frame bypasses the kept picture, so the remembered items no longer describe
            // what it holds.
            _damage.Forget();
        }
    }
    // Reached in high quality, for the first picture, and when no kept frame could be had.
    if (!keeping) DrawArea(std::nullopt, 0);

    if (const std::string error = gl::TakeError(); !error.empty()) _gpu->WarnOnce("render: " + error);
}

} // namespace platform::sdl
