// Pictures are content: PNG files read by name, grey ones as distance fields.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/backend/sdl/PictureFiles.h"

using platform::sdl::Bitmap;
using platform::sdl::PictureFiles;

namespace {

// Pictures are loaded by name through PictureFiles, from the content images here and from a
// temporary directory in the refusal test. The loaded bitmaps are checked for kind, buffer size, a
// nearly empty border and row order, and refused names for the reason given in the error text. At
// is the shared way into the pixels and assumes the bottom row is stored first, which
// RowsRunBottomToTop confirms.
const PictureFiles kContent(std::filesystem::path(TIDYROOM_CONTENT_DIR) / "images");

// Channels are interleaved. In a picture 4 wide with 4 channels, x 1, y 2, channel 3 is byte (2 *
// 4 + 1) * 4 + 3 = 39. Nothing checks the range, so callers must stay inside the bitmap.
std::uint8_t At(const Bitmap& b, int x, int yFromBottom, int channel) {
    return b.pixels[static_cast<std::size_t>((yFromBottom * b.width + x) * b.channels() + channel)];
}

} // namespace

TEST(SdlPictureFiles, ContentPicturesAndIconsLoadAsWhatTheyAre) {
    struct Case {
        const char* name;
        Bitmap::Kind kind;
    };
    const Case cases[] = {
        {"emoji-sad", Bitmap::Kind::Rgba},    {"emoji-smile", Bitmap::Kind::Rgba}, {"emoji-thinking", Bitmap::Kind::Rgba},
        {"emoji-party", Bitmap::Kind::Rgba},  {"smoke", Bitmap::Kind::Rgba},       {"soft", Bitmap::Kind::Rgba},
        {"arrow", Bitmap::Kind::Rgba},        {"dash", Bitmap::Kind::Rgba},        {"dots", Bitmap::Kind::Rgba},
        {"icon-play", Bitmap::Kind::Distance}, {"icon-gear", Bitmap::Kind::Distance}, {"icon-check", Bitmap::Kind::Distance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto bitmap = kContent.Load(c.name, error);
        ASSERT_TRUE(bitmap) << error;
        EXPECT_EQ(bitmap->kind, c.kind);
        ASSERT_EQ(bitmap->pixels.size(), static_cast<std::size_t>(bitmap->width * bitmap->height * bitmap->channels()));
        EXPECT_TRUE(bitmap->repeat);
        // A clear border: a wrapping texture never bleeds into its opposite edge.
        const int coverage = c.kind == Bitmap::Kind::Rgba ? 3 : 0;
        // Only two opposite corners are sampled, the first and the last pixel of the buffer.
        EXPECT_LT(At(*bitmap, 0, 0, coverage), 100);
        EXPECT_LT(At(*bitmap, bitmap->width - 1, bitmap->height - 1, coverage), 100);
    }
}

TEST(SdlPictureFiles, RowsRunBottomToTop) {
    // The sad face's tear drops from below its right eye: most of its blue lies in
    // the lower right quarter, only its tip in the upper right one.
    std::string error;
    const auto sad = kContent.Load("emoji-sad", error);
    ASSERT_TRUE(sad) << error;
    // Counts the clearly blue pixels in the right half of a band half the picture high, starting
    // at row yFrom. The bytes are promoted to int, so adding 60 cannot wrap.
    auto blue = [&](int yFrom) {
        int count = 0;
        for (int y = yFrom; y < yFrom + sad->height / 2; ++y)
            for (int x = sad->width / 2; x < sad->width; ++x) count += At(*sad, x, y, 2) > At(*sad, x, y, 0) + 60;
        return count;
    };
    // With the rows stored the other way up the two counts would trade places and this would fail.
    // It also fails when no blue is found at all, since 0 is not greater than 0.
    EXPECT_GT(blue(0), 2 * blue(sad->height / 2));
}

TEST(SdlPictureFiles, RefusesPathsMissingFilesAndNonPictures) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tidyroom-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Load reads them.
    std::ofstream(dir / "broken.png") << "not a png";
    const PictureFiles files(dir);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"../images/emoji-sad", "not a plain file name"},
        {"sub/emoji-sad", "not a plain file name"},
        {".hidden", "not a plain file name"},
        {"", "not a plain file name"},
        {"missing", "no picture file"},
        {"broken", "is not a PNG picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(files.Load(c.name, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}
