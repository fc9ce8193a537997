/*
 * Turns the simulation's particles into camera-facing quads. Update has to run first in a frame,
 * since Sign and Build read the particles it leaves; Build then fills the item list that Draw
 * sends through the shared sprite batch. Effects that are inactive or disabled need no check here,
 * because the simulation drops their state during Update and their particle count becomes zero.
 */
#include "platform/backend/sdl/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/FrameSignature.h"
#include "platform/backend/sdl/GpuResources.h"
#include "platform/backend/sdl/RenderView.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEffect.h"

namespace platform::sdl {

void ParticlePass::Sign(const Scene& scene, FrameSignature& signature) const {
    if (_simulation.trackedEffects() == 0) return;
    for (GameObject* object : scene.Objects()) {
        auto* effect = object->GetComponent<ParticleEffect>();
        if (!effect || _simulation.ParticleCount(*effect) == 0) continue;
        signature.Add(effect);
        signature.Add(std::string_view(effect->texture));
        // The looks hold offsets relative to the effect, so its position and rotation must be
        // signed too. Scale is left out because Build does not use it.
        signature.Add(object->transform().position());
        signature.Add(object->transform().rotation());
        for (const ParticleLook& look : _simulation.Looks(*effect)) {
            signature.Add(look.offset);
            signature.Add(look.size);
            signature.Add(look.color);
            signature.Add(look.rotation);
        }
    }
}

void ParticlePass::Build(const Scene& scene, const RenderView& view, GpuResources& gpu) {
    // Cleared before the early returns, so last frame's quads do not linger once the particles are
    // gone.
    _items.Clear();
    if (_simulation.trackedEffects() == 0) return;

    struct Billboard {
        glm::vec3 centre;
        ParticleLook look;
        TextureRef texture;
        float depth;
    };
    std::vector<Billboard> billboards;
    for (GameObject* object : scene.Objects()) {
        auto* effect = object->GetComponent<ParticleEffect>();
        if (!effect || _simulation.ParticleCount(*effect) == 0) continue;
        TextureRef texture = gpu.Texture(effect->texture.empty() ? "soft" : effect->texture);
        // The same fallback covers a named texture that could not be had.
        if (!texture.texture) texture = gpu.Texture("soft");
        const glm::vec3 origin = object->transform().position();
        const glm::quat rotation = object->transform().rotation();
        for (const ParticleLook& look : _simulation.Looks(*effect)) {
            const glm::vec3 centre = origin + rotation * look.offset;
            // Depth is the distance along the camera's forward, not the straight-line distance, so
            // quads side by side on one view plane sort as equals.
            billboards.push_back({centre, look, texture, glm::dot(centre - view.position, view.forward)});
        }
    }
    // Blending needs far before near. The stable sort keeps particles of equal depth in their
    // gathered order, so they do not swap places from frame to frame.
    std::stable_sort(billboards.begin(), billboards.end(), [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });

    if (billboards.empty()) return;
    _items.BeginItem(this);
    for (const Billboard& b : billboards) {
        const float half = 0.5f * b.look.size;
        const float c = std::cos(b.look.rotation), s = std::sin(b.look.rotation);
        // Turns the camera's axes by the particle's rotation within the view plane: at 90 degrees,
        // right becomes the camera's up and up becomes its left.
        const glm::vec3 right = (view.right * c + view.up * s) * half;
        const glm::vec3 up = (-view.right * s + view.up * c) * half;
        const float kind = static_cast<float>(b.texture.kind == Bitmap::Kind::Distance ? SpriteKind::Distance : SpriteKind::Picture);
        // x and y are -1 or 1, which map to texture coordinates 0 or 1.
        auto corner = [&](float x, float y) {
            return SpriteVertex{b.centre + right * x + up * y, {0.5f + 0.5f * x, 0.5f + 0.5f * y}, b.look.color, {0, 0, 0, kind}, {0, 0}};
        };
        _items.Quad(b.texture.texture, std::nullopt, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    _items.Finish(view.viewProjection, view.viewport);
}

void ParticlePass::Draw(const RenderView& view, GpuResources& gpu, const std::optional<PixelRect>& area) const {
    SpriteBatch& batch = gpu.batch;
    batch.Begin();
    _items.AddTo(batch, area);
    // Nothing is in the batch when there are no particles or their item misses the area.
    if (batch.empty()) return;
    gpu.DrawWorldSprites(view.viewProjection);
}

} // namespace platform::sdl
