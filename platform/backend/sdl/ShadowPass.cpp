#include "platform/backend/sdl/ShadowPass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/GpuResources.h"
#include "platform/backend/sdl/MeshPass.h"
#include "platform/backend/sdl/RenderView.h"

namespace platform::sdl {

ShadowPass::~ShadowPass() { Release(); }

void ShadowPass::Release() {
    if (_depth) glDeleteTextures(1, &_depth);
    if (_depthBuffer) glDeleteRenderbuffers(1, &_depthBuffer);
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    _depth = _framebuffer = _depthBuffer = 0;
    _drawn.clear();
    _active = false;
    _change = Change::All;
}

void ShadowPass::SetQuality(bool high) {
    const int size = high ? kHighSize : kLowSize;
    if (size == _size) return;
    Release();
    _size = size;
}

bool ShadowPass::Unchanged(const std::vector<const MeshDraw*>& casters) const {
    if (!_active || casters.size() != _drawn.size()) return false;
    // A corner of a caster's unit box that moved less than this (world units) leaves
    // the map as it was, to the eye: a breathing character does not redraw it every frame.
    const float tolerance = _texel * 0.5f;
    for (std::size_t i = 0; i < casters.size(); ++i) {
        if (casters[i]->mesh != _drawn[i].mesh) return false;
        const glm::mat4 change = casters[i]->model - _drawn[i].model;
        // The largest move of any corner of the unit box is at most the translation's
        // plus half the basis columns' (|x|, |y|, |z| <= 0.5).
        const float moved = glm::length(glm::vec3(change[3])) +
                            0.5f * (glm::length(glm::vec3(change[0])) + glm::length(glm::vec3(change[1])) +
                                    glm::length(glm::vec3(change[2])));
        if (moved > tolerance) return false;
    }
    return true;
}

void ShadowPass::Create() {
    if (!high()) {
        glGenTextures(1, &_depth);
        glBindTexture(GL_TEXTURE_2D, _depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R16, _size, _size, 0, GL_RED, GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Beyond the map reads as farthest, so nothing there is shadowed.
        const float farthest[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
        glGenRenderbuffers(1, &_depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _size, _size);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _depth, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _size, _size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowPass::Draw(const std::vector<const MeshDraw*>& casters, glm::vec3 lightDirection, GpuResources& gpu) {
    if (casters.empty()) {
        _change = _active ? Change::All : Change::None;
        _active = false;
        _drawn.clear();
        return;
    }
    _change = Change::None;
    if (Unchanged(casters)) return;
    _change = Change::All;
    const bool wasActive = _active;
    const glm::mat4 previousMatrix = _matrix;
    _active = false;
    gl::Program* program = high() ? &gpu.flat : gpu.ShadowDepth();
    if (!program) return;
    // Drawing goes on into whatever target was bound before (the window, or a picture's).
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!_framebuffer) Create();

    // Fit the light's box around the casters: the unit cube of each mesh, placed.
    const glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), -lightDirection, up);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const MeshDraw* d : casters)
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            const glm::vec3 p = glm::vec3(view * d->model * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    const glm::vec3 margin(0.1f);
    lo -= margin;
    hi += margin;
    // The light looks down its -z: near is -hi.z, far is -lo.z.
    const glm::mat4 projection = glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z, -lo.z);
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    _matrix = toTexture * projection * view;
    _texel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(_size);

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    if (high()) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces: thin and one-sided things (a rim, a plane) still cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    gl::Program& p = *program;
    p.Use();
    p.Set("uViewProjection", projection * view);
    p.Set("uExtrude", 0.0f);
    for (const MeshDraw* d : casters) {
        p.Set("uModel", d->model);
        d->mesh->DrawIndexed(d->mesh->indexCount());
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Only the casters that moved since the map was last drawn change it, and only
    // under themselves, when the light box stayed as it was.
    if (wasActive && _matrix == previousMatrix && casters.size() == _drawn.size()) {
        glm::vec2 changedLo(1e30f), changedHi(-1e30f);
        bool same = true;
        for (std::size_t i = 0; i < casters.size() && same; ++i) {
            same = casters[i]->mesh == _drawn[i].mesh;
            if (casters[i]->model == _drawn[i].model) continue;
            for (const glm::mat4* model : {static_cast<const glm::mat4*>(&_drawn[i].model), &casters[i]->model})
                for (int c = 0; c < 8; ++c) {
                    const glm::vec3 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f);
                    const glm::vec2 p = glm::vec2(view * *model * glm::vec4(corner, 1.0f));
                    changedLo = glm::min(changedLo, p);
                    changedHi = glm::max(changedHi, p);
                }
        }
        if (same) {
            // Reads reach past a caster's edge: the lit shader's offset along the
            // normal (two texels), the filter's neighbour, and rounding.
            const glm::vec2 margin(4.0f * _texel);
            _changedLo = changedLo - margin;
            _changedHi = changedHi + margin;
            _change = changedLo.x <= changedHi.x ? Change::Part : Change::None;
        }
    }
    _lightView = view;
    _drawn.clear();
    for (const MeshDraw* d : casters) _drawn.push_back({d->mesh, d->model});
    _active = true;
}

PixelRect ShadowPass::ChangedOnScreen(const std::vector<const std::vector<MeshDraw>*>& receivers, const RenderView& view) const {
    const PixelRect screen{glm::ivec2(0), glm::ivec2(view.viewport)};
    if (_change == Change::None) return {};
    if (_change == Change::All) return screen;
    // The column of light through the changed part, as deep as the receivers reach.
    float nearZ = 1e30f, farZ = -1e30f;
    for (const std::vector<MeshDraw>* list : receivers)
        for (const MeshDraw& d : *list)
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f);
                const float z = (_lightView * d.model * glm::vec4(corner, 1.0f)).z;
                nearZ = std::min(nearZ, z);
                farZ = std::max(farZ, z);
            }
    if (nearZ > farZ) return {};
    const glm::mat4 toClip = view.viewProjection * glm::inverse(_lightView);
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int c = 0; c < 8; ++c) {
        const glm::vec4 corner((c & 1) ? _changedHi.x : _changedLo.x, (c & 2) ? _changedHi.y : _changedLo.y,
                               (c & 4) ? farZ : nearZ, 1.0f);
        const glm::vec4 clip = toClip * corner;
        if (clip.w <= 1e-6f) return screen;
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * view.viewport;
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    return CoveringPixels(lo, hi).Intersect(screen);
}

void ShadowPass::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _depth);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace platform::sdl
