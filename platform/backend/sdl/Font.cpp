/*
 * Opens TrueType files with stb_truetype, packs their glyphs into one distance field atlas and
 * turns UTF-8 text into positioned quads over it. Load has to succeed first: it reads the metrics
 * and reserves a cell per glyph, but leaves the cells blank. Layout decodes the text, wraps it by
 * measured width and emits quads, and the lookups it makes through Find fill blank cells and raise
 * the atlas version. Const calls therefore write to shared state, so threads sharing one Font need
 * a lock around them.
 */
#include "platform/backend/sdl/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace platform::sdl {

struct Face {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

struct Font::Impl {
    std::vector<std::unique_ptr<Face>> faces; // stbtt_fontinfo points into its file: never moved
};

namespace {

constexpr int kPadding = 6;        // pixels of distance kept around each glyph
constexpr int kAtlasWidth = 1024;

std::vector<char32_t> AtlasCharacters() {
    std::vector<char32_t> out;
    for (char32_t c = 32; c < 127; ++c) out.push_back(c);
    for (char32_t c = 160; c < 0x180; ++c) out.push_back(c);
    for (char32_t c : {U'\u2026', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u20AC', U'\u2190',
                       U'\u2192', U'\u2605', U'\u2713', U'\u2013', U'\u2014'})
        out.push_back(c);
    return out;
}

} // namespace

TextAlign ParseTextAlign(std::string_view alignment) {
    if (alignment == "left") return TextAlign::Left;
    if (alignment == "right") return TextAlign::Right;
    return TextAlign::Center;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, with -1 for a stray continuation byte or an
        // impossible lead. For 0xC3 0xA9, extra is 1, the mask 0x3F >> 1 keeps 3 of the lead, and
        // (3 << 6) | 0x29 gives 0xE9.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a bad continuation byte just the lead is skipped, so a valid character that
        // follows a broken sequence is still decoded.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

// Defaulted here, where Impl is complete: unique_ptr needs the full type to destroy it, and the
// header just declares it.
Font::Font() = default;
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

bool Font::Load(const std::string& path, std::string& error) { return Load(std::vector<std::string>{path}, error); }

int Font::faceCount() const { return _impl ? static_cast<int>(_impl->faces.size()) : 0; }

int Font::FaceOf(char32_t c) const {
    auto it = _glyphs.find(c);
    return it == _glyphs.end() ? -1 : it->second.face;
}

// Returns before touching a member when no face opens, so a failed call leaves an earlier font as
// it was. Faces are numbered by what opened: if the first path fails, the second becomes face 0
// and sets the line metrics. On success the reasons for skipped files are dropped.
bool Font::Load(const std::vector<std::string>& paths, std::string& error) {
    auto impl = std::make_unique<Impl>();
    std::string reasons;
    for (const std::string& path : paths) {
        auto face = std::make_unique<Face>();
        std::ifstream in(path, std::ios::binary);
        face->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (face->file.empty()) {
            reasons += (reasons.empty() ? "" : "; ") + ("cannot open the font " + path);
            continue;
        }
        if (!stbtt_InitFont(&face->info, face->file.data(), stbtt_GetFontOffsetForIndex(face->file.data(), 0))) {
            reasons += (reasons.empty() ? "" : "; ") + ("not a TrueType font: " + path);
            continue;
        }
        face->scale = stbtt_ScaleForPixelHeight(&face->info, kBakeSize);
        impl->faces.push_back(std::move(face));
    }
    if (impl->faces.empty()) {
        error = reasons.empty() ? "no font named" : reasons;
        return false;
    }
    const Face& primary = *impl->faces.front();
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&primary.info, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * primary.scale;
    // stb gives descent as a negative number below the baseline, so subtracting it adds. With
    // ascent 1900, descent -500 and no gap the scale is 40 / 2400, and the line height comes to 40
    // bake pixels.
    _lineHeight = static_cast<float>(ascent - descent + lineGap) * primary.scale;
    _glyphs.clear();

    // Shelf-pack every glyph's box into one atlas now (boxes are cheap), but leave
    // its distance field, the costly part, until a layout first uses it: opening the
    // window then bakes the few letters on screen instead of the whole set.
    int x = 0, y = 0, rowHeight = 0;
    for (char32_t c : AtlasCharacters()) {
        int faceIndex = 0, index = 0;
        for (; faceIndex < static_cast<int>(impl->faces.size()); ++faceIndex) {
            index = stbtt_FindGlyphIndex(&impl->faces[static_cast<std::size_t>(faceIndex)]->info, static_cast<int>(c));
            if (index != 0) break;
        }
        // A character no face has stays out of the map, and Find shows '?' for it. The space is
        // kept regardless, since text needs its advance; faceIndex has run past the last face by
        // then and must go back to 0.
        if (index == 0) {
            if (c != U' ') continue;
            faceIndex = 0;
        }
        const Face& face = *impl->faces[static_cast<std::size_t>(faceIndex)];
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&face.info, index, &advance, &lsb);
        Glyph& g = _glyphs[c];
        g.face = faceIndex;
        g.index = index;
        g.advance = static_cast<float>(advance) * face.scale;
        // The box stb's distance field gets: the glyph's pixels plus the padding.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&face.info, index, face.scale, face.scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
        if (x0 == x1 || y0 == y1) {
            g.baked = true; // nothing to draw (a space)
            continue;
        }
        const int w = x1 - x0 + 2 * kPadding, h = y1 - y0 + 2 * kPadding;
        // stb's boxes count y downwards from the baseline, hence the sign change: a top edge at y0
        // = -28 gives an offset of 34 above the baseline, padding included.
        g.offset = {static_cast<float>(x0 - kPadding), static_cast<float>(-(y0 - kPadding))};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        if (x + w > kAtlasWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        g.cell = {x, y};
        x += w + 1;
        rowHeight = std::max(rowHeight, h);
    }
    int height = 1;
    while (height < y + rowHeight) height *= 2;
    _atlas = Bitmap{Bitmap::Kind::Distance, kAtlasWidth, height, std::vector<std::uint8_t>(static_cast<std::size_t>(kAtlasWidth * height), 0), false};
    // A second pass, because the coordinates depend on the final height. Cells count rows from the
    // top while v runs from the bottom: in an atlas 512 high, a box 46 high at row 0 spans v from
    // 466/512 to 1.
    for (auto& [c, g] : _glyphs) {
        if (g.baked) continue;
        const int w = static_cast<int>(g.size.x), h = static_cast<int>(g.size.y);
        g.uvMin = {static_cast<float>(g.cell.x) / kAtlasWidth, static_cast<float>(height - g.cell.y - h) / static_cast<float>(height)};
        g.uvMax = {static_cast<float>(g.cell.x + w) / kAtlasWidth, static_cast<float>(height - g.cell.y) / static_cast<float>(height)};
    }
    _atlasVersion = 0;
    _impl = std::move(impl);
    _loaded = true;
    return true;
}

void Font::Bake(Glyph& g) const {
    // Marked before the work, so a glyph for which stb returns no picture is not tried again at
    // the next lookup.
    g.baked = true;
    const Face& face = *_impl->faces[static_cast<std::size_t>(g.face)];
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline is stored as 128 and the value changes by 128/6 per pixel: 3 pixels outside
    // gives 64, 6 pixels outside reaches 0, and far enough inside it saturates at 255.
    unsigned char* pixels =
        stbtt_GetGlyphSDF(&face.info, face.scale, g.index, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (!pixels) return;
    // Same box as packed; clipped all the same, should stb ever disagree.
    w = std::min(w, static_cast<int>(g.size.x));
    h = std::min(h, static_cast<int>(g.size.y));
    // stb writes rows top down; the atlas runs bottom up like every texture here.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const int ay = _atlas.height - 1 - (g.cell.y + row);
            _atlas.pixels[static_cast<std::size_t>(ay * kAtlasWidth + g.cell.x + col)] = pixels[row * w + col];
        }
    stbtt_FreeSDF(pixels, nullptr);
    ++_atlasVersion;
}

// The reference points into the map and holds until the next Load clears it. If '?' is absent too,
// the result is an empty glyph with no advance.
const Font::Glyph& Font::Find(char32_t c) const {
    auto it = _glyphs.find(c);
    if (it == _glyphs.end()) it = _glyphs.find(U'?');
    static const Glyph none{};
    if (it == _glyphs.end()) return none;
    if (!it->second.baked) Bake(it->second);
    return it->second;
}

void Font::BakeGlyphsOf(std::string_view text) const {
    for (const char32_t c : DecodeUtf8(text)) Find(c);
}

float Font::Kern(char32_t a, char32_t b) const {
    if (!_impl) return 0.0f;
    // Kerning pairs live inside one face; letters of two faces just sit side by side.
    const int face = FaceOf(a);
    if (face < 0 || face != FaceOf(b)) return 0.0f;
    const Face& f = *_impl->faces[static_cast<std::size_t>(face)];
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(a), static_cast<int>(b))) * f.scale;
}

float Font::Measure(const std::u32string& word) const {
    float w = 0.0f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        w += Find(word[i]).advance;
        if (i + 1 < word.size()) w += Kern(word[i], word[i + 1]);
    }
    return w;
}

TextLayout Font::Layout(std::string_view text, float pixelSize, float maxWidth, TextAlign align) const {
    TextLayout layout;
    if (!_loaded || pixelSize <= 0.0f) return layout;
    const float k = pixelSize / kBakeSize;
    const float wrapAt = maxWidth > 0.0f ? maxWidth / k : 0.0f; // bake pixels

    // Break into lines of words: paragraphs at newlines, then greedy word wrap.
    std::vector<std::u32string> lines;
    std::u32string all = DecodeUtf8(text);
    std::size_t start = 0;
    // The <= lets the loop run once for empty text and once more after a final newline, so both
    // yield an empty line that counts towards the height.
    while (start <= all.size()) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        const std::u32string paragraph = all.substr(start, end - start);
        std::u32string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            std::size_t space = paragraph.find(U' ', i);
            if (space == std::u32string::npos) space = paragraph.size();
            const std::u32string word = paragraph.substr(i, space - i);
            const std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // The whole candidate is measured again so that kerning around the space counts. A
            // word wider than the limit is not split but gets a line of its own. The space at a
            // break is dropped.
            if (wrapAt > 0.0f && !line.empty() && Measure(candidate) > wrapAt) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }

    float widest = 0.0f;
    std::vector<float> widths;
    for (const auto& line : lines) {
        widths.push_back(Measure(line));
        widest = std::max(widest, widths.back());
    }
    const float blockWidth = wrapAt > 0.0f ? wrapAt : widest;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Negative when a single word is wider than the wrap limit: with a limit of 200 and a
        // width of 260, slack is -60 and a centred line starts at -30, overhanging both sides
        // equally.
        const float slack = blockWidth - widths[l];
        float pen = align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? slack : slack * 0.5f;
        // The top of the block is y = 0, so the first baseline lies one ascent below it: with
        // ascent 32 and line height 40 the baselines are -32, -72 and so on.
        const float baseline = -_ascent - static_cast<float>(l) * _lineHeight;
        const std::u32string& line = lines[l];
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = Find(line[i]);
            if (g.size.x > 0.0f) {
                const glm::vec2 topLeft(pen + g.offset.x, baseline + g.offset.y);
                GlyphQuad q;
                q.min = glm::vec2(topLeft.x, topLeft.y - g.size.y) * k;
                q.max = glm::vec2(topLeft.x + g.size.x, topLeft.y) * k;
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                layout.quads.push_back(q);
            }
            // Adds up the same advances and kerning as Measure, or lines would drift from the
            // width used to align them.
            pen += g.advance + (i + 1 < line.size() ? Kern(line[i], line[i + 1]) : 0.0f);
        }
    }
    layout.lines = static_cast<int>(lines.size());
    layout.size = glm::vec2(blockWidth, static_cast<float>(lines.size()) * _lineHeight) * k;
    return layout;
}

} // namespace platform::sdl
