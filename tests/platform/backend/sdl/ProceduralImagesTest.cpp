// The textures made in code: every name draws something, unknown names nothing.
#include <gtest/gtest.h>

#include "platform/backend/sdl/ProceduralImages.h"

using platform::sdl::Image;
using platform::sdl::MakeProceduralImage;
using platform::sdl::ProceduralImageNames;

// Every listed image is generated and its pixels are sorted into inside and outside by coverage,
// to prove that a visible shape was drawn and not a blank. The second test compares the emoji
// pictures with one another, so that no two names yield the same drawing.
TEST(SdlProceduralImages, EachNameHasAShapeWithAnInsideAndAnOutside) {
    for (std::string_view name : ProceduralImageNames()) {
        SCOPED_TRACE(std::string(name));
        const auto image = MakeProceduralImage(name);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width * image->height * image->channels()));
        int inside = 0, outside = 0;
        for (std::size_t i = 0; i < image->pixels.size(); i += static_cast<std::size_t>(image->channels())) {
            // Coverage: alpha of a picture, the distance field's side of an icon.
            const int value = image->kind == Image::Kind::Rgba ? image->pixels[i + 3] : image->pixels[i];
            // Values from 96 to 160 count for neither side, which leaves soft edges out of both
            // totals.
            inside += value > 160;
            outside += value < 96;
        }
        const int pixels = image->width * image->height;
        // The limits scale with the image: 64 x 64 is 4096 pixels, so more than 81 must be inside
        // and, except for "white", more than 204 outside.
        EXPECT_GT(inside, pixels / 50);
        if (name != "white") {
            EXPECT_GT(outside, pixels / 20);
        }
        EXPECT_EQ(image->kind == Image::Kind::Distance, name.starts_with("icon-"));
    }
    EXPECT_FALSE(MakeProceduralImage("icon-nothing"));
    EXPECT_FALSE(MakeProceduralImage(""));
}

TEST(SdlProceduralImages, TheEmojiFacesDiffer) {
    const char* names[] = {"emoji-sad", "emoji-smile", "emoji-thinking", "emoji-party"};
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const char* name : names) pictures.push_back(MakeProceduralImage(name)->pixels);
    // Starting b at a + 1 compares each pair once, six pairs for four faces.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b) EXPECT_NE(pictures[a], pictures[b]) << names[a] << " " << names[b];
}
