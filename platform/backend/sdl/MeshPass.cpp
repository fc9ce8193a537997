/*
 * Turns the scene's enabled mesh renderers into draw records and shades them with the high or low
 * quality lit programs. Collect runs first: it fills an opaque and a transparent list, sorted by
 * depth, which Sign, ReportTo and the two Draw methods only read. The records point into the
 * renderers' materials, so those lists must not change until drawing is done. The shadow pass
 * decides the quality, and a given area leaves out draws whose screen bounds miss it.
 */
#include "platform/backend/sdl/MeshPass.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/FrameSignature.h"
#include "platform/backend/sdl/GpuResources.h"
#include "platform/backend/sdl/RenderView.h"
#include "platform/backend/sdl/ScreenDamage.h"
#include "platform/backend/sdl/ShadowPass.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace platform::sdl {
namespace {

// Points at the component's own string, so it is valid only while the renderer lives. Null means a
// renderer that is no mesh, which AppendRendererDraws skips.
const std::string* MeshNameOf(const Renderer& renderer) {
    if (auto* m = dynamic_cast<const MeshRenderer*>(&renderer)) return &m->mesh;
    if (auto* s = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return &s->mesh;
    return nullptr;
}

// Low quality: one program variant per kind of material, chosen per draw; the
// frame's values are set once on each variant that is used.
bool Skipped(const MeshDraw& d, const std::optional<PixelRect>& area) { return area && !d.bounds.Meets(*area); }

// The pixels a mesh can touch: its unit box's corners, placed and projected; the
// whole screen when a corner is behind the eye.
PixelRect UnitBoxOnScreen(const glm::mat4& model, const RenderView& view) {
    const glm::mat4 toClip = view.viewProjection * model;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs: i = 5 is binary 101, the corner (0.5, -0.5, 0.5).
        const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const glm::vec4 clip = toClip * glm::vec4(corner, 1.0f);
        // Dividing by a w near zero or below would throw the corner far off or mirror it, and the
        // bounds would then be too small.
        if (clip.w <= 1e-6f) return {glm::ivec2(0), glm::ivec2(view.viewport)};
        // From -1..1 to pixels: x = 0.5 on a viewport 800 wide gives (0.25 + 0.5) x 800 = 600.
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * view.viewport;
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    return CoveringPixels(lo, hi).Intersect({glm::ivec2(0), glm::ivec2(view.viewport)});
}

void DrawLitLow(const std::vector<MeshDraw>& draws, const RenderView& view, GpuResources& gpu, const ShadowPass* shadows,
                const std::optional<PixelRect>& area) {
    const bool shadowed = shadows && shadows->active();
    if (shadowed) shadows->Bind(1);
    // Indexed by textured alone, since shadowed is the same for the whole call. The values are set
    // anew in each call because the view may have changed.
    bool prepared[2] = {false, false};
    const gl::Program* current = nullptr;
    for (const MeshDraw& d : draws) {
        if (Skipped(d, area)) continue;
        const Material& m = *d.material;
        TextureRef texture = m.mainTexture.empty() ? TextureRef{} : gpu.Texture(m.mainTexture);
        // Only colour pictures count; a distance field is drawn as if the material had no texture.
        const bool textured = texture.texture && texture.kind == Bitmap::Kind::Rgba;
        gl::Program* p = gpu.LitLow(textured, shadowed);
        if (!p) return;
        if (p != current) {
            p->Use();
            current = p;
            if (!prepared[textured ? 1 : 0]) {
                prepared[textured ? 1 : 0] = true;
                p->Set("uViewProjection", view.viewProjection);
                p->Set("uLightDir", LightDirection());
                p->Set("uViewDir", view.forward);
                p->Set("uTexture", 0);
                p->Set("uShadowMap", 1);
                if (shadowed) {
                    p->Set("uShadowMatrix", shadows->matrix());
                    p->Set("uShadowTexel", shadows->texel());
                }
            }
        }
        const glm::mat3 linear(d.model);
        const glm::vec3 e = glm::max(glm::vec3(m.emissionColor), glm::vec3(0.0f));
        p->Set("uModel", d.model);
        // The inverse transpose keeps normals at right angles to their surface under uneven scale.
        // The inverse exists because AppendRendererDraws drops flattened meshes.
        p->Set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
        p->Set("uColor", glm::clamp(m.color, glm::vec4(0.0f), glm::vec4(1.0f)));
        // Squeezes any brightness to below 1: an emission of 1 becomes 0.5 and 3 becomes 0.75.
        p->Set("uEmission", e / (1.0f + e));
        if (textured) {
            p->Set("uTextureOffset", m.mainTextureOffset);
            texture.texture->Bind(0);
        }
        SetWindingFor(d.model);
        d.mesh->DrawIndexed(d.mesh->indexCount());
    }
    // The last mesh may have been mirrored, so the usual clockwise front is put back for whoever
    // draws next.
    glFrontFace(GL_CW);
}

void DrawLit(const std::vector<MeshDraw>& draws, const RenderView& view, GpuResources& gpu, const ShadowPass* shadows,
             const std::optional<PixelRect>& area) {
    // Without a shadow pass the high quality program is used, with shadows turned off.
    if (shadows && !shadows->high()) {
        DrawLitLow(draws, view, gpu, shadows, area);
        return;
    }
    gl::Program* lit = gpu.Lit();
    if (!lit) return;
    gl::Program& p = *lit;
    p.Use();
    p.Set("uViewProjection", view.viewProjection);
    p.Set("uLightDir", LightDirection());
    p.Set("uViewDir", view.forward);
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    const bool shadowed = shadows && shadows->active();
    p.Set("uShadowed", shadowed ? 1 : 0);
    if (shadowed) {
        p.Set("uShadowMatrix", shadows->matrix());
        p.Set("uShadowTexel", shadows->texel());
        // A reach of 1 for soft shadows, 0 for hard ones.
        p.Set("uShadowReach", shadows->soft() ? 1 : 0);
        shadows->Bind(1);
    }
    for (const MeshDraw& d : draws) {
        if (Skipped(d, area)) continue;
        const Material& m = *d.material;
        const glm::mat3 linear(d.model);
        p.Set("uModel", d.model);
        p.Set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
        p.Set("uColor", m.color);
        p.Set("uEmission", glm::vec3(m.emissionColor));
        TextureRef texture = m.mainTexture.empty() ? TextureRef{} : gpu.Texture(m.mainTexture);
        const bool textured = texture.texture && texture.kind == Bitmap::Kind::Rgba;
        // One program serves both cases here, so the choice is a uniform set per draw, and the
        // white texture keeps unit 0 filled when there is no picture.
        p.Set("uTextured", textured ? 1 : 0);
        p.Set("uTextureOffset", m.mainTextureOffset);
        (textured ? *texture.texture : gpu.White()).Bind(0);
        SetWindingFor(d.model);
        d.mesh->DrawIndexed(d.mesh->indexCount());
    }
    glFrontFace(GL_CW);
}

// What a draw shows on its own pixels (whether it casts a shadow shows elsewhere).
void AddLook(FrameSignature& signature, const MeshDraw& d) {
    const Material& m = *d.material;
    signature.Add(d.mesh);
    signature.Add(d.model);
    signature.Add(m.color);
    signature.Add(m.emissionColor);
    signature.Add(std::string_view(m.mainTexture));
    signature.Add(m.mainTextureOffset);
}

} // namespace

// A mirroring scale turns the triangles' winding round: scale (-1, 1, 1) has determinant -1, so
// counter-clockwise becomes the front and culling still removes the back faces.
void SetWindingFor(const glm::mat4& model) { glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW); }

void AppendRendererDraws(const Renderer& renderer, const RenderView& view, double time, GpuResources& gpu,
                         std::vector<MeshDraw>& out) {
    const std::string* name = MeshNameOf(renderer);
    if (!name) return;
    const gl::VertexArray* mesh = gpu.Mesh(*name);
    if (!mesh) return;
    const glm::mat4 model = DrawnMatrix(renderer.gameObject(), time);
    // Such a matrix has no usable inverse for the normals.
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) return; // scaled to nothing
    // Measured along the view direction, not as a straight distance: a mesh 4 ahead and 3 to the
    // side has depth 4, not 5.
    const float depth = glm::dot(glm::vec3(model[3]) - view.position, view.forward);
    const PixelRect bounds = UnitBoxOnScreen(model, view);
    // The whole mesh is drawn once per material, and a renderer without materials draws nothing.
    // The record keeps the material's address, not a copy.
    for (const Material& material : renderer.materials)
        out.push_back({mesh, model, &material, depth, renderer.castShadows, bounds});
}

void MeshPass::Collect(const Scene& scene, const RenderView& view, GpuResources& gpu) {
    _opaque.clear();
    _transparent.clear();
    // A member rather than a local, so its memory is reused from frame to frame.
    std::vector<MeshDraw>& draws = _draws;
    draws.clear();
    for (GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            const auto* renderer = dynamic_cast<const Renderer*>(component.get());
            if (renderer && renderer->enabled()) AppendRendererDraws(*renderer, view, scene.time.time, gpu, draws);
        }
    }
    // An alpha of exactly 1 is opaque; anything below it is blended.
    for (const MeshDraw& d : draws) (d.material->color.a < 1.0f ? _transparent : _opaque).push_back(d);
    // Near to far: what hides behind a nearer mesh fails the depth test before it is
    // shaded, which a software renderer feels most.
    std::stable_sort(_opaque.begin(), _opaque.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
    // Far to near, because blending needs what lies behind to be there already. The stable sort
    // keeps several materials of one mesh, which have equal depth, in their listed order.
    std::stable_sort(_transparent.begin(), _transparent.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
}

void MeshPass::Sign(FrameSignature& signature) const {
    for (const auto* list : {&_opaque, &_transparent}) {
        // The sizes mark where one list ends, so a mesh moving from one to the other changes the
        // signature.
        signature.Add(list->size());
        for (const MeshDraw& d : *list) {
            AddLook(signature, d);
            signature.Add(d.castsShadow);
        }
    }
}

void MeshPass::ReportTo(ScreenDamage& damage) const {
    for (const auto* list : {&_opaque, &_transparent})
        for (const MeshDraw& d : *list) {
            FrameSignature look;
            AddLook(look, d);
            // The material's address tells one draw from another, as each material of a renderer
            // has a record of its own.
            damage.Add(d.material, look.value(), d.bounds);
        }
}

void MeshPass::DrawOpaque(const RenderView& view, GpuResources& gpu, const ShadowPass* shadows,
                          const std::optional<PixelRect>& area) const {
    glEnable(GL_DEPTH_TEST);
    // Less or equal, so that a mesh's second material can draw over its first at the same depth.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawLit(_opaque, view, gpu, shadows, area);
}

void MeshPass::DrawTransparent(const RenderView& view, GpuResources& gpu, const ShadowPass* shadows,
                               const std::optional<PixelRect>& area) const {
    if (_transparent.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Tested against the opaque meshes but not written, so one see-through mesh does not cut out
    // another.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawLit(_transparent, view, gpu, shadows, area);
    // Put back so that later depth writes and clears work.
    glDepthMask(GL_TRUE);
}

} // namespace platform::sdl
