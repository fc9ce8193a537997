/*
 * Turns line renderers into textured quads and draws them through the shared sprite batch. Build
 * stores one item per line in _items, and Draw copies those that meet the area into the batch, so
 * Build must run before Draw in a frame. Sign reads the scene directly and needs no Build. Its
 * tests for skipping a line match those in Build and must stay so, or the signature would describe
 * other lines than the ones drawn.
 */
#include "platform/backend/sdl/LinePass.h"

#include "platform/backend/sdl/FrameSignature.h"
#include "platform/backend/sdl/GpuResources.h"
#include "platform/backend/sdl/LineGeometry.h"
#include "platform/backend/sdl/RenderView.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"

namespace platform::sdl {

void LinePass::Sign(const Scene& scene, FrameSignature& signature) const {
    for (GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            const auto* line = dynamic_cast<const LineRenderer*>(component.get());
            if (!line || !line->enabled() || line->positions.size() < 2) continue;
            signature.Add(line);
            // The count separates this line's points from the values that follow them.
            signature.Add(line->positions.size());
            for (const glm::vec3& p : line->positions) signature.Add(p);
            signature.Add(line->startWidth);
            signature.Add(line->endWidth);
            signature.Add(line->useWorldSpace);
            // A world-space line ignores its object's transform, so moving that object leaves the
            // signature as it was.
            if (!line->useWorldSpace) signature.Add(object->transform().localToWorldMatrix());
            signature.Add(line->material.color);
            signature.Add(std::string_view(line->material.mainTexture));
            signature.Add(line->material.mainTextureOffset);
        }
    }
}

void LinePass::Build(const Scene& scene, const RenderView& view, GpuResources& gpu) {
    _items.Clear();
    for (GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            const auto* line = dynamic_cast<const LineRenderer*>(component.get());
            if (!line || !line->enabled() || line->positions.size() < 2) continue;
            // A copy, because local points are moved to world space in place and the component
            // must keep its own.
            std::vector<glm::vec3> points = line->positions;
            if (!line->useWorldSpace)
                for (glm::vec3& p : points) p = object->transform().TransformPoint(p);
            const Material& m = line->material;
            TextureRef texture = m.mainTexture.empty() ? TextureRef{} : gpu.Texture(m.mainTexture);
            // A material without a picture, or with one that was not found, draws with the white
            // texture and so in its plain colour.
            const gl::Texture* bound = texture.texture ? texture.texture : &gpu.White();
            const float kind = static_cast<float>(texture.texture && texture.kind == Bitmap::Kind::Distance ? SpriteKind::Distance
                                                                                                          : SpriteKind::Picture);
            const glm::vec4 colour = glm::clamp(m.color, glm::vec4(0.0f), glm::vec4(1.0f));
            _items.BeginItem(line);
            for (const RibbonQuad& q : BuildRibbon(points, line->startWidth, line->endWidth, view.forward, m.mainTextureOffset)) {
                SpriteVertex v[4];
                // The sprite kind travels in the vertex as a float, the same in all four corners
                // of a quad.
                for (int i = 0; i < 4; ++i) v[i] = SpriteVertex{q[i].position, q[i].uv, colour, {0, 0, 0, kind}, {0, 0}};
                _items.Quad(bound, std::nullopt, v[0], v[1], v[2], v[3]);
            }
        }
    }
    _items.Finish(view.viewProjection, view.viewport);
}

void LinePass::Draw(const RenderView& view, GpuResources& gpu, const std::optional<PixelRect>& area) const {
    SpriteBatch& batch = gpu.batch;
    batch.Begin();
    _items.AddTo(batch, area);
    // With no band in the area, the GL state is left untouched.
    if (batch.empty()) return;
    gpu.DrawWorldSprites(view.viewProjection);
}

} // namespace platform::sdl
