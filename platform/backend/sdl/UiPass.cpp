#include "platform/backend/sdl/UiPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/GpuResources.h"
#include "platform/backend/sdl/UiDrawList.h"

namespace platform::sdl {
namespace {

std::optional<SpriteBatch::Clip> ToClip(const std::optional<ScreenRect>& rect) {
    if (!rect) return std::nullopt;
    return SpriteBatch::Clip{glm::ivec2(glm::floor(rect->min)), glm::ivec2(glm::ceil(rect->max))};
}

// A quad over `rect` whose corners carry their offset from its centre.
void AddQuad(SpriteBatch& batch, const gl::Texture* texture, const std::optional<SpriteBatch::Clip>& clip,
             const ScreenRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour, glm::vec4 shape) {
    const glm::vec2 half = rect.size() * 0.5f;
    auto corner = [&](float x, float y) {
        const glm::vec2 p(x ? rect.max.x : rect.min.x, y ? rect.max.y : rect.min.y);
        const glm::vec2 uv(x ? uvMax.x : uvMin.x, y ? uvMax.y : uvMin.y);
        return SpriteVertex{glm::vec3(p, 0.0f), uv, colour, shape, glm::vec2(x ? half.x : -half.x, y ? half.y : -half.y)};
    };
    batch.Quad(texture, clip, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
}

ScreenRect FitSquare(const ScreenRect& rect) {
    const float side = std::min(rect.size().x, rect.size().y);
    const glm::vec2 c = rect.center();
    return {c - side * 0.5f, c + side * 0.5f};
}

} // namespace

void UiPass::Draw(const Scene& scene, glm::vec2 viewport, GpuResources& gpu) {
    const std::vector<UiItem> items = CollectUi(scene);
    if (items.empty()) return;
    const ScreenRect screen{glm::vec2(0.0f), viewport};
    SpriteBatch& batch = gpu.batch;
    batch.Begin();
    for (const UiItem& item : items) {
        ScreenRect visible = item.rect.Intersect(screen);
        if (item.clip) visible = visible.Intersect(*item.clip);
        if (visible.size().x <= 0.0f || visible.size().y <= 0.0f || item.color.a <= 0.0f) continue;
        const auto clip = ToClip(item.clip);
        const glm::vec2 half = item.rect.size() * 0.5f;
        switch (item.kind) {
            case UiItem::Kind::Shape: {
                const bool circle = item.name == "circle";
                const float radius = item.name == "rounded" ? std::min({item.cornerRadius, half.x, half.y}) : 0.0f;
                const auto kind = static_cast<float>(circle ? SpriteKind::Ellipse : SpriteKind::RoundedRect);
                AddQuad(batch, &gpu.White(), clip, item.rect, {0, 0}, {1, 1}, item.color, {half.x, half.y, radius, kind});
                break;
            }
            case UiItem::Kind::Texture: {
                const TextureRef t = gpu.Texture(item.name);
                if (!t.texture) {
                    AddQuad(batch, &gpu.White(), clip, item.rect, {0, 0}, {1, 1}, item.color, {half.x, half.y, 0, static_cast<float>(SpriteKind::RoundedRect)});
                    break;
                }
                const ScreenRect square = FitSquare(item.rect);
                const auto kind = static_cast<float>(t.kind == Bitmap::Kind::Distance ? SpriteKind::Distance : SpriteKind::Picture);
                AddQuad(batch, t.texture, clip, square, {0, 0}, {1, 1}, item.color, {0, 0, 0, kind});
                break;
            }
            case UiItem::Kind::Text: {
                const gl::Texture* atlas = gpu.FontAtlas();
                if (!atlas) break;
                const TextLayout layout = gpu.font.Layout(item.text, item.fontPixels, item.rect.size().x, ParseTextAlign(item.alignment));
                const glm::vec2 origin(item.rect.min.x, item.rect.center().y + layout.size.y * 0.5f);
                const float kind = static_cast<float>(SpriteKind::Distance);
                for (const GlyphQuad& g : layout.quads)
                    AddQuad(batch, atlas, clip, {origin + g.min, origin + g.max}, g.uvMin, g.uvMax, item.color, {0, 0, 0, kind});
                break;
            }
        }
    }
    if (batch.empty()) return;
    gpu.sprite.Use();
    gpu.sprite.Set("uViewProjection", glm::ortho(0.0f, viewport.x, 0.0f, viewport.y, -1.0f, 1.0f));
    gpu.sprite.Set("uTexture", 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch.Flush();
    glDisable(GL_BLEND);
}

} // namespace platform::sdl
