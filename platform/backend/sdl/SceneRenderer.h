#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/PixelRect.h"
#include "platform/backend/sdl/RenderView.h"
#include "platform/backend/sdl/ScreenDamage.h"
#include "platform/backend/sdl/UiDrawList.h"
#include "platform/core/SceneSystem.h"

namespace platform {
class Camera;
class Scene;
} // namespace platform

namespace platform::sdl {

class GpuResources;
class KeptFrame;
class RedrawCheck;
struct PreparedFont;
class MeshPass;
class ShadowPass;
class OutlinePass;
class LinePass;
class ParticlePass;
class UiPass;

// Draws a scene into the current OpenGL framebuffer. It only reads the scene (its
// particle simulation and poses are its own), so a run plays the same with or
// without it. Registered as a scene system it draws in the frame's render phase,
// and only when something on screen changed: a still room costs a phone nothing.
//
// Order: clear to the main camera's background colour; the sun's shadow map; opaque
// meshes; see-through meshes; outlines; lines; particles; then the interface on top. Without a main
// camera only the interface is drawn, over a dark grey.
//
// In low quality (software renderers, where every pixel drawn costs) the picture is
// kept in a framebuffer of its own between frames: a frame draws again only the
// parts of the screen where something changed (ScreenDamage), then copies the whole
// picture to the window. The picture is the one a full redraw would give, bit for bit.
class SceneRenderer final : public SceneSystem {
public:
    // Pictures are read from `pictureFolder` (see PictureFiles) as they are first drawn.
    SceneRenderer(Scene& scene, std::filesystem::path pictureFolder);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 context; false with a message when shaders fail.
    // The interface font comes from `font` when given, else it is read here.
    bool Init(std::string& error, PreparedFont* font = nullptr);
    // The framebuffer's size in pixels (the scene's input screen size too).
    void SetViewport(glm::ivec2 pixels) { _viewport = pixels; }
    // Clear to nothing (alpha 0) instead of the camera's background: pictures of objects.
    void SetTransparentBackground(bool transparent) { _transparent = transparent; }
    // Low or high (see RenderQuality); high until told. After Init. The next frame
    // draws all of the picture.
    void SetQuality(bool high);

    // The frame's drawing: skipped when the frame would show exactly what the last
    // drawn one shows (the camera, every drawn mesh with its place, pose and
    // material, outlines, lines, particles, the interface and the viewport all as
    // they were). drewLastFrame() tells which; the window then keeps its picture.
    void Render() override;
    bool drewLastFrame() const { return _drew; }
    // The window's first picture waits a few frames for a mesh to show: a game makes
    // its room in its first frames, and a first picture of the interface alone costs
    // nearly as much as one with the room and shows the player next to nothing. Until
    // a picture is drawn the window need not keep to its pace.
    bool beforeFirstPicture() const { return !_pictureDrawn; }
    std::size_t meshesDrawn() const { return _meshesDrawn; } // in the picture last drawn
    // Draws whatever the last frame was (screenshots, pictures of objects).
    void Draw();
    // From now on every low quality frame drawn in part is drawn again in full and
    // compared (RedrawCheck): a debugging aid that doubles the cost of a frame.
    void CheckRedraw();
    const RedrawCheck* redrawCheck() const { return _check.get(); } // null unless asked for
    // The window's picture was lost (uncovered, restored): the next Render draws.
    void Invalidate() { _drawnValid = false; }

private:
    // Gathers what this frame shows; its signature.
    std::uint64_t Prepare();
    void Submit();
    // Everything this frame draws, limited to `area` (all when null), over the
    // background; see DrawingArea for the height.
    void DrawArea(const std::optional<PixelRect>& area, int upsideDownHeight);
    // What, changed, changes every pixel (camera, viewport, uploads); the shadow map
    // and the items report the rest.
    std::uint64_t WholeScreenSignature() const;

    Scene& _scene;
    std::filesystem::path _pictureFolder;
    glm::ivec2 _viewport{1, 1};
    bool _transparent = false;
    bool _high = true;
    std::unique_ptr<GpuResources> _gpu;
    std::unique_ptr<MeshPass> _meshes;
    std::unique_ptr<ShadowPass> _shadows;
    std::unique_ptr<OutlinePass> _outlines;
    std::unique_ptr<LinePass> _lines;
    std::unique_ptr<ParticlePass> _particles;
    std::unique_ptr<UiPass> _ui;
    std::unique_ptr<KeptFrame> _kept; // low quality's picture
    ScreenDamage _damage;
    std::unique_ptr<RedrawCheck> _check;
    std::uint64_t _keptWholeScreen = 0; // WholeScreenSignature() of the kept picture
    // This frame, between Prepare and Submit.
    const Camera* _camera = nullptr;
    RenderView _view;
    std::vector<UiItem> _uiItems;
    // What the window shows.
    std::uint64_t _drawnSignature = 0;
    bool _drawnValid = false;
    bool _drew = false;
    bool _pictureDrawn = false; // ever, in this window
    int _framesHeld = 0;        // first frames left undrawn for want of a mesh
    std::size_t _meshesDrawn = 0;
};

} // namespace platform::sdl
