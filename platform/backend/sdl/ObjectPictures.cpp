/*
 * Renders objects one at a time into an offscreen buffer and writes each as a PNG. For each
 * picture a copy of the object goes into a new scene, the corners of its drawn meshes are
 * gathered, and an orthographic camera is fitted round them. The scene is then drawn at double
 * size, read back, averaged down and written. One window and one offscreen target serve the whole
 * batch, and the first failure ends it, leaving pictures already written in place.
 */
#include "platform/backend/sdl/ObjectPictures.h"

#include <algorithm>
#include <array>
#include <limits>

#include <epoxy/gl.h>

#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/Window.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace platform::sdl {
namespace {

constexpr float kMargin = 1.08f; // the object's outline stays this far inside the picture's edge

// An offscreen colour and depth target with an alpha channel: the window's own
// framebuffer may have none.
class Target {
public:
    // Needs a current OpenGL context, and leaves the new framebuffer bound. The caller must check
    // complete() before drawing.
    explicit Target(glm::ivec2 size) {
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(2, _buffers.data());
        glBindRenderbuffer(GL_RENDERBUFFER, _buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, _buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _buffers[1]);
        _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Goes back to the default framebuffer before deleting its own. The context must still exist
    // at this point.
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, _buffers.data());
        glDeleteFramebuffers(1, &_framebuffer);
    }
    // A copy would delete the same OpenGL names a second time.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    bool complete() const { return _complete; }
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }

private:
    GLuint _framebuffer = 0;
    std::array<GLuint, 2> _buffers{};
    bool _complete = false;
};

// World-space corners of every drawn mesh under `root` (primitives fit the unit cube).
std::vector<glm::vec3> DrawnCorners(const GameObject& root) {
    std::vector<glm::vec3> corners;
    std::vector<const Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        // Skipping here, before the children are pushed, leaves out the whole branch below an
        // inactive object. A disabled renderer hides just its own mesh.
        if (!t->gameObject().activeSelf()) continue;
        if (auto* renderer = t->gameObject().GetComponent<MeshRenderer>(); renderer && renderer->enabled()) {
            const glm::mat4 m = t->localToWorldMatrix();
            for (int i = 0; i < 8; ++i) {
                // The three low bits of i pick the sign on x, y and z: i = 5 (binary 101) gives
                // (0.5, -0.5, 0.5).
                const glm::vec4 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
                corners.push_back(glm::vec3(m * c));
            }
        }
        for (const Transform* child : t->children()) stack.push_back(child);
    }
    return corners;
}

// Places an orthographic camera at `euler` so that the corners fill its square view.
void Frame(Camera& camera, const std::vector<glm::vec3>& corners, glm::vec3 euler) {
    Transform& t = camera.transform();
    t.SetEulerAngles(euler);
    const glm::vec3 right = t.right(), up = t.up(), forward = t.forward();
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& c : corners) {
        // Measured along the camera's own axes, so the extents below are the width, height and
        // depth as seen from this angle.
        const glm::vec3 local(glm::dot(c, right), glm::dot(c, up), glm::dot(c, forward));
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    const glm::vec3 mid = (lo + hi) * 0.5f;
    const float depth = hi.z - lo.z;
    // Centres the view on the object and steps back by its depth plus 1. With a depth of 2 the
    // corners lie 3 to 5 units ahead, well between the near plane at 0.01 and the far plane at 8.
    t.SetPosition(right * mid.x + up * mid.y + forward * (lo.z - depth - 1.0f));
    camera.orthographic = true;
    // Half the larger of the two spans, since the view is square: an object 2 wide and 1 high
    // gives 1.08 with the margin.
    camera.orthographicSize = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f * kMargin;
    camera.nearClipPlane = 0.01f;
    camera.farClipPlane = 3.0f * depth + 2.0f;
    camera.backgroundColor = glm::vec4(0.0f);
}

// 2 x 2 pixels to one, weighted by coverage so edges do not darken.
std::vector<std::uint8_t> Halve(const std::vector<std::uint8_t>& big, int size) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const int bigWidth = size * 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float rgb[3] = {0, 0, 0}, alpha = 0;
            // k walks the 2 x 2 block: k % 2 is the column and k / 2 the row.
            for (int k = 0; k < 4; ++k) {
                const std::size_t i = (static_cast<std::size_t>(y * 2 + k / 2) * bigWidth + static_cast<std::size_t>(x * 2 + k % 2)) * 4;
                const float a = big[i + 3] / 255.0f;
                for (int c = 0; c < 3; ++c) rgb[c] += big[i + c] * a;
                alpha += a;
            }
            const std::size_t o = (static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4;
            // One opaque pixel of red 255 beside three clear ones keeps red at 255 and gets alpha
            // 64. A plain average would pull the red down to 64 as well. A block with no coverage
            // becomes zero instead of dividing by zero.
            for (int c = 0; c < 3; ++c) out[o + c] = alpha > 0 ? static_cast<std::uint8_t>(rgb[c] / alpha + 0.5f) : 0;
            out[o + 3] = static_cast<std::uint8_t>(alpha / 4.0f * 255.0f + 0.5f);
        }
    }
    return out;
}

} // namespace

bool RenderObjectPictures(const std::vector<ObjectPicture>& pictures, const ObjectPictureSettings& settings,
                          std::string& error) {
    // Declared before the target and the renderers, so it is destroyed after them and their OpenGL
    // objects are released while the context still exists.
    std::unique_ptr<Window> window = Window::Open({64, 64}, "Tidy Room pictures", error);
    if (!window) return false;
    const glm::ivec2 big(settings.size * 2);
    Target target(big);
    if (!target.complete()) {
        error = "no offscreen framebuffer for pictures";
        return false;
    }

    for (const ObjectPicture& picture : pictures) {
        Scene scene;
        scene.input.SetScreenSize(glm::vec2(big));
        GameObject* copy = scene.Instantiate(*picture.object);
        // Only the position is reset; rotation and scale stay as the object has them. This must
        // come before the corners are measured, as they are in world space.
        copy->transform().SetPosition(glm::vec3(0.0f));
        const std::vector<glm::vec3> corners = DrawnCorners(*copy);
        if (corners.empty()) {
            error = "\"" + picture.object->name + "\" has nothing drawn to make a picture of";
            return false;
        }
        Camera* camera = scene.CreateGameObject("Picture Camera")->AddComponent<Camera>();
        Frame(*camera, corners, settings.cameraEuler);

        SceneRenderer renderer(scene, settings.pictureFolder);
        if (!renderer.Init(error)) return false;
        renderer.SetViewport(big);
        renderer.SetTransparentBackground(true);
        // Bound again for each picture, after the renderer's setup, so drawing does not depend on
        // which framebuffer was bound before.
        target.Bind();
        renderer.Draw();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(big.x) * static_cast<std::size_t>(big.y) * 4);
        // Rows are packed without padding, as the buffer size above assumes. They arrive bottom
        // row first, and Halve keeps that order.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, big.x, big.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (!WritePng(picture.file.string(), glm::ivec2(settings.size), Halve(pixels, settings.size), error)) return false;
    }
    return true;
}

} // namespace platform::sdl
