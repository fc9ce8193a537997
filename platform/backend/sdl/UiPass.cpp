/*
 * Turns the interface's placed items into quads and draws them over what is already in the
 * framebuffer. Build drops items that cannot be seen, lays out texts and fills _items with quads
 * in screen pixels, y upwards. Draw then sends the stored quads, or just those meeting an area,
 * through the sprite batch held by GpuResources, so Build has to run again whenever the items or
 * the viewport change. Sign works apart from both: it feeds item values into a signature without
 * building anything.
 */
#include "platform/backend/sdl/UiPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/FrameSignature.h"
#include "platform/backend/sdl/GpuResources.h"
#include "platform/backend/sdl/NineSlice.h"
#include "platform/backend/sdl/UiDrawList.h"

namespace platform::sdl {
namespace {

std::optional<SpriteBatch::Clip> ToClip(const std::optional<ScreenRect>& rect) {
    if (!rect) return std::nullopt;
    return SpriteBatch::Clip{glm::ivec2(glm::floor(rect->min)), glm::ivec2(glm::ceil(rect->max))};
}

// How an item's quads are turned on screen: about its pivot (see WidgetFrame).
struct Turn {
    glm::vec2 pivot{0.0f};
    glm::mat2 turn{1.0f};
    // The pivot is the fixed point: with pivot (10, 10), a quarter turn counter-clockwise takes
    // (20, 10) to (10, 20).
    glm::vec2 operator()(glm::vec2 p) const { return pivot + turn * (p - pivot); }
};

// The screen's box around the item as drawn, for culling.
ScreenRect Bounds(const ScreenRect& rect, const Turn& turn) {
    // Starts inside out, so the first corner sets both limits.
    glm::vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    // Any corner may become the outermost after a turn: a 100 by 20 rectangle turned a quarter
    // about its centre gets a box 20 wide and 100 high.
    for (const glm::vec2 p : {rect.min, rect.max, glm::vec2(rect.min.x, rect.max.y), glm::vec2(rect.max.x, rect.min.y)}) {
        low = glm::min(low, turn(p));
        high = glm::max(high, turn(p));
    }
    return {low, high};
}

// A quad over `rect`, turned, whose corners carry their unturned offset from its
// centre, so that shapes keep their outline when turned.
glm::mat4 ScreenMatrix(glm::vec2 viewport) { return glm::ortho(0.0f, viewport.x, 0.0f, viewport.y, -1.0f, 1.0f); }

void AddQuad(SpriteItems& quads, const gl::Texture* texture, const std::optional<SpriteBatch::Clip>& clip, const Turn& turn,
             const ScreenRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour, glm::vec4 shape) {
    const glm::vec2 half = rect.size() * 0.5f;
    // x and y are flags: 0 picks the minimum edge and 1 the maximum, for position, texture
    // coordinate and offset alike, which keeps the three in step.
    auto corner = [&](float x, float y) {
        const glm::vec2 p(x ? rect.max.x : rect.min.x, y ? rect.max.y : rect.min.y);
        const glm::vec2 uv(x ? uvMax.x : uvMin.x, y ? uvMax.y : uvMin.y);
        return SpriteVertex{glm::vec3(turn(p), 0.0f), uv, colour, shape, glm::vec2(x ? half.x : -half.x, y ? half.y : -half.y)};
    };
    // A mirroring turn (a tilt past edge-on) flips the winding; culling is off, so it still draws.
    quads.Quad(texture, clip, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
}

// The layout of a text in its rectangle; a text that must fit shrinks until it does.
TextLayout LayOut(const UiItem& item, const Font& font) {
    const float width = item.wrap ? item.rect.size().x : 0.0f;
    const TextAlign align = ParseTextAlign(item.alignment);
    float pixels = item.fontPixels;
    TextLayout layout = font.Layout(item.text, pixels, width, align);
    // Each try lays the text out anew, because a smaller size can also move the line breaks. The
    // result of the eighth try is returned whether or not it fits.
    for (int attempt = 0; item.shrinkToFit && attempt < 8; ++attempt) {
        const glm::vec2 room = item.rect.size();
        float widest = 0.0f;
        for (const GlyphQuad& g : layout.quads) widest = std::max(widest, g.max.x);
        // A long word overflows even a wrapped text: check the width as well.
        const float over = std::max(layout.size.y / std::max(room.y, 1.0f), widest / std::max(room.x, 1.0f));
        if (over <= 1.0f) break;
        // Aims 3% below an exact fit, but at most halves the size in one step. At 1.25 times the
        // room, 40 pixels become 40 * 0.776 = 31.04; at 3 times the room, the factor 0.32 is
        // raised to 0.5, giving 20.
        pixels *= std::max(0.5f, 0.97f / over);
        layout = font.Layout(item.text, pixels, width, align);
    }
    return layout;
}

} // namespace

void UiPass::Sign(const std::vector<UiItem>& items, FrameSignature& signature) {
    signature.Add(items.size());
    for (const UiItem& item : items) {
        signature.Add(item.kind);
        signature.Add(item.rect.min);
        signature.Add(item.rect.max);
        // Signed even when false, so gaining or losing a clip counts by itself.
        signature.Add(item.clip.has_value());
        if (item.clip) {
            signature.Add(item.clip->min);
            signature.Add(item.clip->max);
        }
        signature.Add(item.color);
        signature.Add(std::string_view(item.name));
        signature.Add(item.cornerRadius);
        signature.Add(item.sliced);
        signature.Add(item.border);
        signature.Add(item.sourceBorder);
        signature.Add(item.preserveAspect);
        signature.Add(item.uvRect);
        signature.Add(std::string_view(item.text));
        signature.Add(item.fontPixels);
        signature.Add(std::string_view(item.alignment));
        signature.Add(std::string_view(item.verticalAlignment));
        signature.Add(item.wrap);
        signature.Add(item.shrinkToFit);
    }
}

void UiPass::Build(const std::vector<UiItem>& items, glm::vec2 viewport, GpuResources& gpu) {
    _items.Clear();
    const ScreenRect screen{glm::vec2(0.0f), viewport};
    for (const UiItem& item : items) {
        const Turn turn{item.pivot, item.turn};
        ScreenRect visible = Bounds(item.rect, turn).Intersect(screen);
        if (item.clip) visible = visible.Intersect(*item.clip);
        // An item whose turned box only touches the edge of the screen or clip has no area left
        // and counts as unseen. A skipped item never reaches BeginItem.
        if (visible.size().x <= 0.0f || visible.size().y <= 0.0f || item.color.a <= 0.0f) continue;
        _items.BeginItem(item.object);
        const auto clip = ToClip(item.clip);
        const glm::vec2 half = item.rect.size() * 0.5f;
        switch (item.kind) {
            case UiItem::Kind::Shape: {
                const bool circle = item.name == "circle";
                // A radius cannot exceed half the shorter side: 20 on a 100 by 24 rectangle
                // becomes 12.
                const float radius = item.name == "rounded" ? std::min({item.cornerRadius, half.x, half.y}) : 0.0f;
                const auto kind = static_cast<float>(circle ? SpriteKind::Ellipse : SpriteKind::RoundedRect);
                // The half size must match the corner offsets that AddQuad works out; both come
                // from item.rect. The kind travels as a float in the last component.
                AddQuad(_items, &gpu.White(), clip, turn, item.rect, {0, 0}, {1, 1}, item.color, {half.x, half.y, radius, kind});
                break;
            }
            case UiItem::Kind::Texture: {
                const TextureRef t = gpu.Texture(item.name);
                if (!t.texture) {
                    // A picture without a texture becomes a plain, square-cornered rectangle in
                    // the item's colour.
                    AddQuad(_items, &gpu.White(), clip, turn, item.rect, {0, 0}, {1, 1}, item.color, {half.x, half.y, 0, static_cast<float>(SpriteKind::RoundedRect)});
                    break;
                }
                const auto kind = static_cast<float>(t.kind == Bitmap::Kind::Distance ? SpriteKind::Distance : SpriteKind::Picture);
                if (item.sliced) {
                    // All parts turn about the item's own pivot, so they stay joined. uvRect and
                    // preserveAspect play no role for a sliced picture.
                    for (const SlicePart& part : NineSlice(item.rect, item.border, item.sourceBorder, t.texture->size()))
                        AddQuad(_items, t.texture, clip, turn, part.rect, part.uvMin, part.uvMax, item.color, {0, 0, 0, kind});
                    break;
                }
                const glm::vec2 uvMin(item.uvRect.x, item.uvRect.y), uvMax = uvMin + glm::vec2(item.uvRect.z, item.uvRect.w);
                // Size in texture pixels of the part shown; abs keeps it positive for a mirrored
                // uvRect. The left half of a 200 by 100 texture counts as 100 by 100, an aspect of
                // 1.
                const glm::vec2 shown = glm::vec2(t.texture->size()) * glm::abs(uvMax - uvMin);
                // A part without height has no aspect to keep, so it fills the rectangle and the
                // division by zero is avoided.
                const ScreenRect rect = item.preserveAspect && shown.y > 0.0f ? FitAspect(item.rect, shown.x / shown.y) : item.rect;
                AddQuad(_items, t.texture, clip, turn, rect, uvMin, uvMax, item.color, {0, 0, 0, kind});
                break;
            }
            case UiItem::Kind::Text: {
                const TextLayout layout = LayOut(item, gpu.font);
                const gl::Texture* atlas = gpu.FontAtlas(); // after the layout: it uploads the glyphs just baked
                if (!atlas) break;
                // The block's top edge: at the top, centred, or the block resting on the bottom.
                const float top = item.verticalAlignment == "top"      ? item.rect.max.y
                                  : item.verticalAlignment == "bottom" ? item.rect.min.y + layout.size.y
                                                                       : item.rect.center().y + layout.size.y * 0.5f;
                float left = item.rect.min.x;
                if (!item.wrap) { // an unwrapped block is as wide as its widest line: align the block itself
                    // A block 200 wide in a rectangle of 300 leaves 100, so right alignment shifts
                    // it by 100 and centring by 50. A wider block makes this negative, and a
                    // centred one then sticks out equally on both sides.
                    const float slack = item.rect.size().x - layout.size.x;
                    const TextAlign align = ParseTextAlign(item.alignment);
                    left += align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? slack : slack * 0.5f;
                }
                // Glyph offsets count from the block's top left corner. For a rectangle from y 100
                // to 200 and a block 40 high, its top is 200, 140 or 170 for top, bottom and
                // middle.
                const glm::vec2 origin(left, top);
                const float kind = static_cast<float>(SpriteKind::Distance);
                for (const GlyphQuad& g : layout.quads)
                    AddQuad(_items, atlas, clip, turn, {origin + g.min, origin + g.max}, g.uvMin, g.uvMax, item.color, {0, 0, 0, kind});
                break;
            }
        }
    }
    // Draw projects with its own viewport argument, which has to be the one given here for the
    // quads to land on the same pixels.
    _items.Finish(ScreenMatrix(viewport), viewport);
}

void UiPass::Draw(glm::vec2 viewport, GpuResources& gpu, const std::optional<PixelRect>& area) const {
    SpriteBatch& batch = gpu.batch;
    batch.Begin();
    _items.AddTo(batch, area);
    // Leaves before any GL state is touched.
    if (batch.empty()) return;
    // Drawing order alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours carry straight alpha. The alpha channel has its own factors so that coverage adds
    // up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gpu.FlushSprites(ScreenMatrix(viewport));
    // Depth test and culling stay off, so a later pass that needs them has to enable them itself.
    glDisable(GL_BLEND);
}

} // namespace platform::sdl
