#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/Bitmap.h"

namespace platform::sdl {

// One glyph placed by a layout: pixels, y up, and its part of the atlas.
struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};    // of the block of lines
    int lines = 0;
};

enum class TextAlign { Left, Center, Right };
TextAlign ParseTextAlign(std::string_view alignment); // "left", "center", "right"; else centre

// TrueType faces turned into one signed distance field atlas, so text stays sharp
// at every size from one texture. Each glyph is baked into its place in the atlas
// when a layout first uses it; atlasVersion() counts the bakes, for the texture to
// follow. Each character comes from the first face
// that has it: the display face first, the fallback for what it lacks. Latin-1,
// Latin Extended-A and a few common symbols; other characters show as '?'.
class Font {
public:
    // Rounded and friendly, bold enough to read over the room at phone size.
    static constexpr const char* kDisplayPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    // Wide coverage: the fallback for glyphs the display face lacks.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;

    bool Load(const std::string& path, std::string& error);
    // The faces that open, in order, the first one setting the line metrics; false
    // (with the reasons) when none does.
    bool Load(const std::vector<std::string>& paths, std::string& error);
    int faceCount() const;
    // Which face draws `c`: 0 for the first; -1 when none has it.
    int FaceOf(char32_t c) const;
    bool loaded() const { return _loaded; }
    const Bitmap& atlas() const { return _atlas; }
    int atlasVersion() const { return _atlasVersion; }

    // Lays `text` (UTF-8) out at `pixelSize`: words wrap at `maxWidth` (none when it is
    // 0 or less), explicit newlines break lines, and each line is aligned within the
    // block. The block's top-left corner is the origin; y goes up, so lines lie below it.
    TextLayout Layout(std::string_view text, float pixelSize, float maxWidth, TextAlign align) const;
    // Bakes the glyphs of `text` (UTF-8) now, ahead of its first layout.
    void BakeGlyphsOf(std::string_view text) const;
    float LineHeight(float pixelSize) const { return _lineHeight * pixelSize / kBakeSize; }

private:
    static constexpr float kBakeSize = 40.0f; // pixel height the atlas is made at

    struct Glyph {
        float advance = 0.0f;       // bake pixels
        glm::vec2 offset{0.0f};     // bitmap top-left from the pen on the baseline, y up
        glm::vec2 size{0.0f};       // bitmap, bake pixels
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        int face = 0;
        int index = 0;              // in its face
        glm::ivec2 cell{0};         // atlas top-left, rows counted from the top
        bool baked = false;
    };
    // Laying out text bakes the glyphs it uses: the lazily filled parts are mutable.
    const Glyph& Find(char32_t c) const;
    void Bake(Glyph& glyph) const;
    float Kern(char32_t a, char32_t b) const;
    float Measure(const std::u32string& word) const; // bake pixels

    struct Impl;
    std::unique_ptr<Impl> _impl; // the font files, kept for kerning
    mutable std::unordered_map<char32_t, Glyph> _glyphs;
    mutable Bitmap _atlas;
    mutable int _atlasVersion = 0;
    float _ascent = 0.0f, _lineHeight = 0.0f; // bake pixels
    bool _loaded = false;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace platform::sdl
