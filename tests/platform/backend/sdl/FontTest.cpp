// Text layout with the interface font.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/sdl/Font.h"
#include "platform/backend/sdl/PreparedFont.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

using platform::sdl::DecodeUtf8;
using platform::sdl::Font;
using platform::sdl::TextAlign;

namespace {

const Font* Shared() {
    static Font font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string error;
        if (std::filesystem::exists(Font::kDefaultPath)) font.Load(Font::kDefaultPath, error);
    }
    return font.loaded() ? &font : nullptr;
}

float Right(const platform::sdl::TextLayout& layout) {
    float r = 0.0f;
    for (const auto& q : layout.quads) r = std::max(r, q.max.x);
    return r;
}

} // namespace

TEST(SdlFont, WordsWrapAtTheWidthAndLinesAlignInsideIt) {
    const Font* font = Shared();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    const auto one = font->Layout("Next level", 40.0f, 0.0f, TextAlign::Left);
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(one.quads.size(), 9u); // the space has no quad
    EXPECT_GT(one.size.x, 100.0f);

    const auto wrapped = font->Layout("Next level Next", 40.0f, one.size.x + 5.0f, TextAlign::Left);
    EXPECT_EQ(wrapped.lines, 2);
    EXPECT_LE(Right(wrapped), one.size.x + 5.0f);
    EXPECT_NEAR(wrapped.size.y, 2.0f * font->LineHeight(40.0f), 1e-3f);
    // The second "N" (the tenth quad) sits one line below the first.
    EXPECT_NEAR(wrapped.quads[0].max.y - wrapped.quads[9].max.y, font->LineHeight(40.0f), 1.0f);

    // Quads carry a few pixels of distance field around each letter.
    const auto right = font->Layout("Go", 40.0f, 300.0f, TextAlign::Right);
    EXPECT_NEAR(Right(right), 300.0f, 8.0f);
    const auto centred = font->Layout("Go", 40.0f, 300.0f, TextAlign::Center);
    const float mid = (centred.quads.front().min.x + Right(centred)) * 0.5f;
    EXPECT_NEAR(mid, 150.0f, 4.0f);

    // Twice the size, twice the extent.
    const auto big = font->Layout("Next level", 80.0f, 0.0f, TextAlign::Left);
    EXPECT_NEAR(big.size.x, 2.0f * one.size.x, 1e-2f);
    EXPECT_EQ(font->Layout("a\nb\n", 20.0f, 0.0f, TextAlign::Left).lines, 3);
}

TEST(SdlFont, Utf8DecodesAndMarksBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Caf\xC3\xA9 \xE2\x86\x92"), std::u32string(U"Caf\u00E9 \u2192"));
    EXPECT_EQ(DecodeUtf8("a\xC3"), std::u32string(U"a\uFFFD"));        // cut short
    EXPECT_EQ(DecodeUtf8("\xFF" "b"), std::u32string(U"\uFFFD" "b")); // never a lead byte
}

TEST(SdlFont, TheDisplayFaceDrawsWhatItHasAndTheFallbackTheRest) {
    if (!std::filesystem::exists(Font::kDisplayPath) || !std::filesystem::exists(Font::kDefaultPath))
        GTEST_SKIP() << "the interface fonts are not installed (scripts/install-deps)";
    Font font;
    std::string error;
    ASSERT_TRUE(font.Load(std::vector<std::string>{Font::kDisplayPath, Font::kDefaultPath}, error)) << error;
    EXPECT_EQ(font.faceCount(), 2);
    for (char32_t c : {U'a', U'Q', U'7', U'!'}) EXPECT_EQ(font.FaceOf(c), 0) << static_cast<int>(c);
    for (char32_t c : {U'\u2713', U'\u2605', U'\u2192'}) EXPECT_EQ(font.FaceOf(c), 1) << static_cast<int>(c); // check, star, arrow
    EXPECT_EQ(font.FaceOf(U'\u4E2D'), -1); // in neither: drawn as '?'
    EXPECT_EQ(font.Layout("\u4E2D", 40.0f, 0.0f, TextAlign::Left).quads.size(), 1u);

    // A face that cannot be read is passed over; none at all is an error.
    Font fallbackOnly;
    ASSERT_TRUE(fallbackOnly.Load(std::vector<std::string>{"/nonexistent/Display.ttf", Font::kDefaultPath}, error)) << error;
    EXPECT_EQ(fallbackOnly.faceCount(), 1);
    EXPECT_EQ(fallbackOnly.FaceOf(U'a'), 0);
    Font none;
    EXPECT_FALSE(none.Load(std::vector<std::string>{"/nonexistent/Display.ttf"}, error));
    EXPECT_NE(error.find("/nonexistent/Display.ttf"), std::string::npos) << error;
}

namespace {

// The atlas texels under a laid-out glyph quad that hold any distance at all.
int Inked(const Font& font, const platform::sdl::GlyphQuad& q) {
    const auto& atlas = font.atlas();
    int inked = 0;
    for (int y = static_cast<int>(q.uvMin.y * atlas.height); y < static_cast<int>(q.uvMax.y * atlas.height); ++y)
        for (int x = static_cast<int>(q.uvMin.x * atlas.width); x < static_cast<int>(q.uvMax.x * atlas.width); ++x)
            inked += atlas.pixels[static_cast<std::size_t>(y * atlas.width + x)] != 0;
    return inked;
}

} // namespace

TEST(SdlFont, GlyphsAreBakedWhenALayoutFirstUsesThemAndStayAsBaked) {
    if (!std::filesystem::exists(Font::kDefaultPath)) GTEST_SKIP() << "DejaVu Sans is not installed";
    Font font;
    std::string error;
    ASSERT_TRUE(font.Load(Font::kDefaultPath, error)) << error;
    EXPECT_EQ(font.atlasVersion(), 0);
    // Where "B" will go is still empty while only "A" has been laid out.
    const auto a = font.Layout("A", 40.0f, 0.0f, TextAlign::Left).quads.at(0);
    const int versionAfterA = font.atlasVersion();
    EXPECT_GT(versionAfterA, 0);
    const auto b = font.Layout("B", 40.0f, 0.0f, TextAlign::Left).quads.at(0);
    const std::vector<std::uint8_t> afterB = font.atlas().pixels;
    EXPECT_GT(font.atlasVersion(), versionAfterA);
    EXPECT_GT(Inked(font, a), 100);
    EXPECT_GT(Inked(font, b), 100);
    // Laying out again bakes nothing and moves nothing.
    const int version = font.atlasVersion();
    const auto again = font.Layout("BA", 40.0f, 0.0f, TextAlign::Left).quads;
    EXPECT_EQ(font.atlasVersion(), version);
    EXPECT_EQ(font.atlas().pixels, afterB);
    EXPECT_EQ(again.at(1).uvMin, a.uvMin);

    // A glyph baked late is the same as one baked first.
    Font fresh;
    ASSERT_TRUE(fresh.Load(Font::kDefaultPath, error)) << error;
    const auto bFirst = fresh.Layout("B", 40.0f, 0.0f, TextAlign::Left).quads.at(0);
    EXPECT_EQ(bFirst.uvMin, b.uvMin);
    EXPECT_EQ(Inked(fresh, bFirst), Inked(font, b));
    EXPECT_EQ(Inked(fresh, a), 0); // "A" is not baked there yet
}

// The font prepared ahead of the first frame bakes the texts on show, and only
// those; they then draw from the same atlas pixels a lazy bake would have made.
TEST(SdlFont, APreparedFontHasTheGlyphsOfTheTextsOnShowBakedAsALayoutWouldBakeThem) {
    if (!std::filesystem::exists(Font::kDisplayPath) || !std::filesystem::exists(Font::kDefaultPath))
        GTEST_SKIP() << "the interface fonts are not installed (scripts/install-deps)";
    platform::Scene scene;
    const auto text = [&](const char* name, const char* shown) {
        platform::GameObject* o = scene.CreateGameObject(name);
        o->AddComponent<platform::Text>()->text = shown;
        return o;
    };
    text("shown", "Ab");
    text("switched off", "Cd")->SetActive(false);
    text("disabled", "Ef")->GetComponent<platform::Text>()->SetEnabled(false);
    platform::GameObject* parent = scene.CreateGameObject("hidden parent");
    parent->SetActive(false);
    text("under a hidden parent", "Gh")->transform().SetParent(&parent->transform());

    platform::sdl::PreparedFont prepared;
    prepared.Load();
    EXPECT_EQ(prepared.warning, "");
    prepared.BakeTextsOf(scene);
    const Font& font = prepared.font;
    const int baked = font.atlasVersion();
    EXPECT_EQ(baked, 2); // "A" and "b"
    font.Layout("bA", 40.0f, 0.0f, TextAlign::Left);
    EXPECT_EQ(font.atlasVersion(), baked);
    for (const char* later : {"C", "E", "G"}) {
        const int before = font.atlasVersion();
        font.Layout(later, 40.0f, 0.0f, TextAlign::Left);
        EXPECT_EQ(font.atlasVersion(), before + 1) << later << " was baked ahead";
    }

    Font lazy;
    std::string error;
    ASSERT_TRUE(lazy.Load(std::vector<std::string>{Font::kDisplayPath, Font::kDefaultPath}, error)) << error;
    lazy.Layout("AbCEG", 40.0f, 0.0f, TextAlign::Left);
    EXPECT_EQ(lazy.atlas().pixels, font.atlas().pixels);
}
