/*
 * Draws the built-in pictures and icons from formulas instead of files. Shapes are signed distance
 * functions, negative inside, in coordinates centred on the image with y up. An icon is one such
 * function, handed to DistanceImage; most pictures lay coloured shapes over one another with a
 * Painter, so the order of the Fill calls is the order of the layers. Two tables map names to
 * these functions, and both the lookup and the list of names read them.
 */
#include "platform/backend/sdl/ProceduralImages.h"

#include <cmath>

#include "platform/backend/sdl/Sdf2d.h"

namespace platform::sdl {
namespace {

using glm::vec2;
using glm::vec4;
using namespace sdf;

// --- icons: one shape each -----------------------------------------------------------

float Speaker(vec2 p) {
    return Union(Box(p, {-0.55f, 0.0f}, {0.16f, 0.2f}, 0.04f),
                 Polygon(p, {{-0.5f, 0.2f}, {-0.1f, 0.55f}, {-0.1f, -0.55f}, {-0.5f, -0.2f}}));
}

float Star(vec2 p) {
    std::vector<vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between tips at 0.85 and notches at 0.36,
        // beginning with a tip straight up.
        const float a = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? 0.85f : 0.36f;
        // The shift down is inside the product, so it scales with r: tips drop by 0.051, notches
        // by about 0.022.
        v.push_back(r * vec2(std::cos(a), std::sin(a) - 0.06f));
    }
    return Polygon(p, v);
}

float Gear(vec2 p) {
    float d = Circle(p, {0, 0}, 0.56f);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        const vec2 dir(std::cos(a), std::sin(a));
        // Turns the point into the tooth's own frame, x outwards and y across, so that one upright
        // box serves for all eight teeth. The box begins at 0.68 - 0.16 = 0.52, inside the body's
        // 0.56, which leaves no gap.
        const vec2 local(glm::dot(p, dir), glm::dot(p, vec2(-dir.y, dir.x)));
        d = Union(d, Box(local, {0.68f, 0.0f}, {0.16f, 0.13f}, 0.03f));
    }
    return Subtract(d, Circle(p, {0, 0}, 0.24f));
}

float Hand(vec2 p) {
    float d = Box(p, {0.05f, -0.35f}, {0.36f, 0.32f}, 0.16f);             // palm and folded fingers
    d = Union(d, Segment(p, {-0.12f, -0.1f}, {-0.12f, 0.72f}, 0.13f));      // pointing finger
    d = Union(d, Segment(p, {-0.3f, -0.35f}, {-0.55f, -0.05f}, 0.11f));     // thumb
    return d;
}

const std::vector<std::pair<std::string_view, Shape>>& Icons() {
    static const std::vector<std::pair<std::string_view, Shape>> icons{
        {"icon-home",
         [](vec2 p) {
             const float house = Union(Polygon(p, {{-0.85f, 0.05f}, {0.0f, 0.8f}, {0.85f, 0.05f}}),
                                       Box(p, {0.0f, -0.38f}, {0.56f, 0.45f}, 0.04f));
             // The door is cut down to y = -0.84, just past the wall's lower edge at -0.83, so no
             // sliver is left beneath it.
             return Subtract(house, Box(p, {0.0f, -0.5f}, {0.16f, 0.34f}, 0.04f));
         }},
        {"icon-gear", Gear},
        {"icon-settings", Gear},
        {"icon-restart",
         [](vec2 p) {
             // The arc covers 1.6 pi, or 288 degrees, and leaves a gap of 72. It starts at 1.2
             // radians, about (0.21, 0.54), where the arrowhead sits over its end.
             const float arc = Arc(p, {0, 0}, 0.58f, 0.12f, 1.2f, 1.2f + 1.6f * kPi);
             return Union(arc, Polygon(p, {{0.12f, 0.85f}, {0.55f, 0.56f}, {0.1f, 0.3f}}));
         }},
        {"icon-play", [](vec2 p) { return Polygon(p, {{-0.45f, 0.7f}, {0.7f, 0.0f}, {-0.45f, -0.7f}}); }},
        {"icon-next",
         [](vec2 p) {
             return Union(Segment(p, {-0.7f, 0.0f}, {0.45f, 0.0f}, 0.12f),
                          Polygon(p, {{0.15f, 0.5f}, {0.8f, 0.0f}, {0.15f, -0.5f}}));
         }},
        {"icon-back",
         [](vec2 p) {
             return Union(Segment(p, {0.7f, 0.0f}, {-0.45f, 0.0f}, 0.12f),
                          Polygon(p, {{-0.15f, 0.5f}, {-0.15f, -0.5f}, {-0.8f, 0.0f}}));
         }},
        {"icon-close",
         [](vec2 p) {
             return Union(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.13f), Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.13f));
         }},
        {"icon-check",
         [](vec2 p) {
             return Union(Segment(p, {-0.65f, 0.0f}, {-0.2f, -0.45f}, 0.13f), Segment(p, {-0.2f, -0.45f}, {0.7f, 0.5f}, 0.13f));
         }},
        {"icon-sound-on",
         [](vec2 p) {
             float d = Speaker(p);
             // Both waves are centred on the cone's wide edge at x = -0.1 and open 0.9 radians to
             // either side of the x axis.
             d = Union(d, Arc(p, {-0.1f, 0.0f}, 0.32f, 0.07f, -0.9f, 0.9f));
             return Union(d, Arc(p, {-0.1f, 0.0f}, 0.62f, 0.07f, -0.9f, 0.9f));
         }},
        {"icon-sound-off",
         [](vec2 p) {
             float d = Speaker(p);
             d = Union(d, Segment(p, {0.15f, -0.3f}, {0.75f, 0.3f}, 0.08f));
             return Union(d, Segment(p, {0.15f, 0.3f}, {0.75f, -0.3f}, 0.08f));
         }},
        {"icon-lock",
         [](vec2 p) {
             const float body = Box(p, {0.0f, -0.3f}, {0.55f, 0.42f}, 0.1f);
             const float shackle = Arc(p, {0.0f, 0.15f}, 0.33f, 0.1f, 0.0f, kPi);
             // The legs carry the half ring's ends from y = 0.15 down to 0, below the body's top
             // at 0.12, so the shackle is joined to it.
             const float legs = Union(Segment(p, {-0.33f, 0.15f}, {-0.33f, 0.0f}, 0.1f),
                                      Segment(p, {0.33f, 0.15f}, {0.33f, 0.0f}, 0.1f));
             return Subtract(Union(body, Union(shackle, legs)), Circle(p, {0.0f, -0.28f}, 0.1f));
         }},
        {"icon-star", Star},
        {"icon-hand", Hand},
        {"icon-menu",
         [](vec2 p) {
             float d = Box(p, {0.0f, 0.45f}, {0.7f, 0.09f}, 0.09f);
             d = Union(d, Box(p, {0.0f, 0.0f}, {0.7f, 0.09f}, 0.09f));
             return Union(d, Box(p, {0.0f, -0.45f}, {0.7f, 0.09f}, 0.09f));
         }},
    };
    return icons;
}

// --- pictures -------------------------------------------------------------------------

const vec4 kFace{1.0f, 0.83f, 0.25f, 1.0f};
const vec4 kFaceRim{0.93f, 0.6f, 0.12f, 1.0f};
const vec4 kFeature{0.36f, 0.2f, 0.1f, 1.0f};

// Goes before the features, since later fills cover earlier ones. The face is smaller than the rim
// disc and 0.02 higher, so the rim shows 0.04 wide at the top and 0.08 at the bottom.
void PaintFace(Painter& p) {
    p.Fill([](vec2 q) { return Circle(q, {0, 0}, 0.92f); }, kFaceRim);
    p.Fill([](vec2 q) { return Circle(q, {0, 0.02f}, 0.86f); }, kFace);
    p.Fill([](vec2 q) { return Ellipse(q, {-0.3f, 0.45f}, {0.28f, 0.16f}); }, vec4(1.0f, 1.0f, 0.85f, 0.45f), 0.2f);
}

void Eyes(Painter& p, float y) {
    p.Fill([y](vec2 q) { return Union(Ellipse(q, {-0.3f, y}, {0.1f, 0.15f}), Ellipse(q, {0.3f, y}, {0.1f, 0.15f})); },
           kFeature);
}

Image EmojiSmile() {
    Painter p(128, 128);
    PaintFace(p);
    Eyes(p, 0.22f);
    // Angles run counter-clockwise from the x axis: 1.15 pi to 1.85 pi passes through the circle's
    // lowest point, so the mouth curves up at its ends.
    p.Fill([](vec2 q) { return Arc(q, {0.0f, -0.05f}, 0.45f, 0.07f, 1.15f * kPi, 1.85f * kPi); }, kFeature);
    return p.Finish();
}

Image EmojiSad() {
    Painter p(128, 128);
    PaintFace(p);
    Eyes(p, 0.18f);
    p.Fill([](vec2 q) { return Union(Segment(q, {-0.5f, 0.42f}, {-0.18f, 0.5f}, 0.045f), Segment(q, {0.5f, 0.42f}, {0.18f, 0.5f}, 0.045f)); },
           kFeature);
    // An arc over the top of its circle, from 0.22 pi to 0.78 pi, makes a frown; centred at -0.62,
    // it peaks at y = -0.26.
    p.Fill([](vec2 q) { return Arc(q, {0.0f, -0.62f}, 0.36f, 0.07f, 0.22f * kPi, 0.78f * kPi); }, kFeature);
    p.Fill([](vec2 q) { return Union(Circle(q, {0.32f, -0.1f}, 0.09f), Polygon(q, {{0.24f, -0.07f}, {0.32f, 0.12f}, {0.4f, -0.07f}})); },
           vec4(0.35f, 0.65f, 1.0f, 0.95f));
    return p.Finish();
}

Image EmojiThinking() {
    Painter p(128, 128);
    PaintFace(p);
    Eyes(p, 0.2f);
    p.Fill([](vec2 q) { return Union(Segment(q, {-0.48f, 0.48f}, {-0.16f, 0.44f}, 0.045f), Arc(q, {0.32f, 0.38f}, 0.18f, 0.045f, 0.2f * kPi, 0.85f * kPi)); },
           kFeature);
    p.Fill([](vec2 q) { return Segment(q, {-0.28f, -0.34f}, {0.26f, -0.26f}, 0.06f); }, kFeature);
    // a hand on the chin
    p.Fill([](vec2 q) { return Union(Box(q, {0.1f, -0.66f}, {0.28f, 0.13f}, 0.12f), Segment(q, {0.3f, -0.6f}, {0.42f, -0.2f}, 0.08f)); },
           kFaceRim);
    return p.Finish();
}

Image EmojiParty() {
    Painter p(128, 128);
    PaintFace(p);
    // happy closed eyes
    p.Fill([](vec2 q) { return Union(Arc(q, {-0.3f, 0.14f}, 0.14f, 0.05f, 0.1f * kPi, 0.9f * kPi), Arc(q, {0.3f, 0.14f}, 0.14f, 0.05f, 0.1f * kPi, 0.9f * kPi)); },
           kFeature);
    // open laughing mouth with a tongue
    auto mouth = [](vec2 q) { return std::max(Circle(q, {0.0f, -0.12f}, 0.48f), q.y + 0.12f); };
    p.Fill(mouth, vec4(0.55f, 0.15f, 0.12f, 1.0f));
    // The larger of two distances keeps only what lies in both shapes. The tongue's circle reaches
    // down to y = -0.88 while the mouth ends at -0.6, so it has to be clipped by the mouth.
    p.Fill([mouth](vec2 q) { return std::max(mouth(q), Circle(q, {0.0f, -0.62f}, 0.26f)); }, vec4(0.95f, 0.42f, 0.45f, 1.0f));
    // party hat and confetti
    p.Fill([](vec2 q) { return Polygon(q, {{0.25f, 0.62f}, {0.72f, 0.98f}, {0.6f, 0.4f}}); }, vec4(0.85f, 0.3f, 0.75f, 1.0f));
    p.Fill([](vec2 q) { return Circle(q, {0.72f, 0.98f}, 0.07f); }, vec4(1.0f, 0.95f, 0.4f, 1.0f));
    const vec2 bits[] = {{-0.85f, 0.75f}, {-0.7f, -0.85f}, {0.88f, -0.6f}, {-0.95f, 0.1f}};
    const vec4 colours[] = {{0.3f, 0.75f, 1.0f, 1.0f}, {0.4f, 0.9f, 0.4f, 1.0f}, {1.0f, 0.45f, 0.3f, 1.0f}, {0.85f, 0.3f, 0.75f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        const vec2 c = bits[i];
        p.Fill([c](vec2 q) { return Box(q, c, {0.06f, 0.035f}, 0.02f); }, colours[i]);
    }
    return p.Finish();
}

Image Smoke() {
    Painter p(128, 128);
    const vec2 puffs[] = {{-0.3f, -0.1f}, {0.28f, -0.05f}, {0.0f, 0.25f}, {-0.05f, -0.3f}, {0.3f, 0.3f}};
    const float radii[] = {0.42f, 0.4f, 0.45f, 0.38f, 0.28f};
    auto cloud = [&](vec2 q) {
        float d = 10.0f;
        for (int i = 0; i < 5; ++i) d = std::min(d, Circle(q, puffs[i], radii[i]));
        return d;
    };
    p.Fill(cloud, vec4(0.82f, 0.82f, 0.86f, 0.8f), 0.35f);
    // Adding to q moves the shape the other way, here 0.06 left and 0.08 up, and adding 0.08 to
    // the distance shrinks it. The grey cloud stays visible as a shade along the lower right.
    p.Fill([&](vec2 q) { return cloud(q + vec2(0.06f, -0.08f)) + 0.08f; }, vec4(1.0f, 1.0f, 1.0f, 0.9f), 0.3f);
    return p.Finish();
}

Image Soft() {
    Painter p(64, 64);
    p.Fill([](vec2 q) { return Circle(q, {0, 0}, 0.35f); }, vec4(1.0f), 1.1f);
    return p.Finish();
}

// Line textures run along u (the line's length), one tile per line width.
Image Arrow() {
    Painter p(64, 64);
    // Both strokes meet at (0.3, 0), so the arrow points towards growing u.
    p.Fill([](vec2 q) { return Union(Segment(q, {-0.35f, 0.55f}, {0.3f, 0.0f}, 0.16f), Segment(q, {-0.35f, -0.55f}, {0.3f, 0.0f}, 0.16f)); },
           vec4(1.0f));
    return p.Finish(true);
}

Image Dash() {
    Painter p(64, 64);
    // The dash ends at x = -0.6 and 0.6, short of the tile's sides, which leaves the gap between
    // one dash and the next.
    p.Fill([](vec2 q) { return Box(q, {0, 0}, {0.6f, 0.32f}, 0.3f); }, vec4(1.0f));
    return p.Finish(true);
}

Image Dots() {
    Painter p(64, 64);
    p.Fill([](vec2 q) { return Circle(q, {0, 0}, 0.55f); }, vec4(1.0f));
    return p.Finish(true);
}

Image White() {
    // 4 x 4 pixels of four bytes make the 64 bytes, all 255: opaque white.
    Image image{Image::Kind::Rgba, 4, 4, std::vector<std::uint8_t>(64, 255), true};
    return image;
}

const std::vector<std::pair<std::string_view, Image (*)()>>& Pictures() {
    static const std::vector<std::pair<std::string_view, Image (*)()>> pictures{
        {"smoke", Smoke},         {"soft", Soft},          {"emoji-sad", EmojiSad}, {"emoji-smile", EmojiSmile},
        {"emoji-thinking", EmojiThinking}, {"emoji-party", EmojiParty}, {"arrow", Arrow}, {"dash", Dash},
        {"dots", Dots},           {"white", White},
    };
    return pictures;
}

} // namespace

std::optional<Image> MakeProceduralImage(std::string_view name) {
    // Pictures are searched before icons, so a name in both tables would give the picture. Nothing
    // is kept here: each call draws the image afresh.
    for (const auto& [n, make] : Pictures())
        if (n == name) return make();
    for (const auto& [n, shape] : Icons())
        if (n == name) return DistanceImage(shape, 96);
    return std::nullopt;
}

const std::vector<std::string_view>& ProceduralImageNames() {
    // Collected from the two tables on the first call, so a new entry there appears here by
    // itself. The views point at string literals and stay valid.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : Pictures()) out.push_back(entry.first);
        for (const auto& entry : Icons()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

} // namespace platform::sdl
