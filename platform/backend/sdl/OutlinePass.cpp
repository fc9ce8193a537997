#include "platform/backend/sdl/OutlinePass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend/sdl/FrameSignature.h"
#include "platform/backend/sdl/GpuResources.h"
#include "platform/backend/sdl/MeshPass.h"
#include "platform/backend/sdl/RenderView.h"
#include "platform/backend/sdl/ScreenDamage.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"

namespace platform::sdl {
namespace {

// Stencil bits, cleared for each outlined object.
constexpr GLuint kSilhouette = 1; // the object covers the pixel
constexpr GLuint kFilled = 2;     // a fill has been drawn there
constexpr GLuint kLined = 4;      // a line has been drawn there

glm::vec4 Drawn(const glm::vec4& colour) { return glm::clamp(colour, glm::vec4(0.0f), glm::vec4(1.0f)); }

void DrawAll(gl::Program& p, const std::vector<MeshDraw>& draws) {
    for (const MeshDraw& d : draws) {
        p.Set("uModel", d.model);
        SetWindingFor(d.model);
        d.mesh->DrawIndexed(d.mesh->indexCount());
    }
}

// One colour where the stencil bit `once` is still clear (and, with `outside`, the
// silhouette bit too), marking the bit as it goes.
void DrawPass(gl::Program& p, const std::vector<MeshDraw>& draws, glm::vec4 colour, GLenum depthFunc, GLuint once,
              bool outside) {
    if (colour.a <= 0.0f) return;
    const GLuint mask = once | (outside ? kSilhouette : 0u);
    glStencilMask(once);
    glStencilFunc(GL_EQUAL, 0, mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
    glDepthFunc(depthFunc);
    p.Set("uColor", colour);
    DrawAll(p, draws);
}

// The pixels the draws can touch, with `margin` pixels around: the corners of each
// mesh's unit box, placed and projected. Everything when a corner is behind the
// camera's near plane.
glm::ivec4 ScreenBounds(const std::vector<MeshDraw>& draws, const RenderView& view, float margin) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const MeshDraw& d : draws)
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            const glm::vec4 clip = view.viewProjection * d.model * glm::vec4(corner, 1.0f);
            if (clip.w <= 1e-6f) return {0, 0, static_cast<int>(view.viewport.x), static_cast<int>(view.viewport.y)};
            const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * view.viewport;
            lo = glm::min(lo, pixel);
            hi = glm::max(hi, pixel);
        }
    const glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor(lo - margin)), glm::ivec2(0), glm::ivec2(view.viewport));
    const glm::ivec2 to = glm::clamp(glm::ivec2(glm::ceil(hi + margin)), glm::ivec2(0), glm::ivec2(view.viewport));
    return {from, glm::max(to - from, glm::ivec2(0))};
}

std::vector<const Outline*> EnabledOutlines(const Scene& scene) {
    std::vector<const Outline*> outlines;
    for (GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components())
            if (auto* o = dynamic_cast<const Outline*>(component.get()); o && o->enabled()) outlines.push_back(o);
    }
    return outlines;
}

} // namespace

void OutlinePass::Collect(const Scene& scene, const RenderView& view, GpuResources& gpu) {
    _count = 0;
    _width = std::max(2.0f, std::round(view.viewport.y / 400.0f));
    for (const Outline* outline : EnabledOutlines(scene)) {
        if (_count == _entries.size()) _entries.emplace_back();
        Entry& e = _entries[_count++];
        e.outline = outline;
        e.backLine = Drawn(outline->back.lineColor);
        e.frontLine = Drawn(outline->front.lineColor);
        e.backFill = Drawn(outline->back.fillPass.GetColor("_PublicColor"));
        e.frontFill = Drawn(outline->front.fillPass.GetColor("_PublicColor"));
        e.draws.clear();
        e.reach = {};
        if (std::max({e.backLine.a, e.frontLine.a, e.backFill.a, e.frontFill.a}) <= 0.0f) continue;
        for (const Renderer* r : outline->gameObject().GetComponentsInChildren<Renderer>())
            if (r->enabled() && r->gameObject().activeInHierarchy())
                AppendRendererDraws(*r, view, scene.time.time, gpu, e.draws);
        if (e.draws.empty()) continue;
        // Its hull grows by the line's width.
        const glm::ivec4 reach = ScreenBounds(e.draws, view, _width + 2.0f);
        e.reach = {glm::ivec2(reach.x, reach.y), glm::ivec2(reach.x + reach.z, reach.y + reach.w)};
    }
}

void OutlinePass::Sign(FrameSignature& signature) const {
    for (std::size_t i = 0; i < _count; ++i) {
        const Outline* outline = _entries[i].outline;
        signature.Add(outline);
        for (const OutlineParameters* p : {&outline->back, &outline->front}) {
            signature.Add(p->lineColor);
            signature.Add(p->fillPass.GetColor("_PublicColor"));
        }
    }
}

void OutlinePass::ReportTo(ScreenDamage& damage) const {
    for (std::size_t i = 0; i < _count; ++i) {
        const Entry& e = _entries[i];
        FrameSignature look;
        for (const glm::vec4& c : {e.backLine, e.frontLine, e.backFill, e.frontFill}) look.Add(c);
        look.Add(_width);
        for (const MeshDraw& d : e.draws) {
            look.Add(d.mesh);
            look.Add(d.model);
        }
        damage.Add(e.outline, look.value(), e.reach);
    }
}

void OutlinePass::Draw(const RenderView& view, GpuResources& gpu, const std::optional<PixelRect>& area) const {
    if (_count == 0) return;

    const float width = _width;
    gl::Program& p = gpu.flat;
    p.Use();
    p.Set("uViewProjection", view.viewProjection);
    p.Set("uViewport", view.viewport);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    for (std::size_t i = 0; i < _count; ++i) {
        const Entry& e = _entries[i];
        const glm::vec4 backLine = e.backLine, frontLine = e.frontLine, backFill = e.backFill, frontFill = e.frontFill;
        const std::vector<MeshDraw>& draws = e.draws;
        if (draws.empty()) continue;

        // The stencil is cleared only where this outline can reach (its hull grows by
        // `width`): a full-screen clear of it is a pass over the whole depth buffer.
        if (e.reach.empty() || (area && !e.reach.Meets(*area))) continue;
        glStencilMask(0xFF);
        ScissorTo(e.reach, gpu.area);
        glClear(GL_STENCIL_BUFFER_BIT);
        ScissorTo(std::nullopt, gpu.area);
        // The silhouette, wherever the object is, in sight or not.
        glDisable(GL_DEPTH_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(kSilhouette);
        glStencilFunc(GL_ALWAYS, 1, kSilhouette);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        p.Set("uExtrude", 0.0f);
        DrawAll(p, draws);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Fills over the object's own surface: pulled forward so that they win the
        // depth test against the surface they cover.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -1.0f);
        DrawPass(p, draws, frontFill, GL_LEQUAL, kFilled, false);
        DrawPass(p, draws, backFill, GL_GREATER, kFilled, false);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Lines: the hull grown outward on screen, outside the silhouette.
        p.Set("uExtrude", width);
        DrawPass(p, draws, frontLine, GL_LEQUAL, kLined, true);
        DrawPass(p, draws, backLine, GL_GREATER, kLined, true);
        p.Set("uExtrude", 0.0f);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CW);
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
}

} // namespace platform::sdl
