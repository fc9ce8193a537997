/*
 * Turns a picture name into a bitmap, or into nothing plus a reason. The name is checked before it
 * becomes part of a path, then the whole file is read into memory, its header tells grey from
 * colour, and only then are the pixels decoded and their rows turned over.
 */
#include "platform/backend/sdl/PictureFiles.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace platform::sdl {
namespace {

// Content names pictures, never paths: no folders, nothing hidden or above.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

// PNG rows run top to bottom; textures are read bottom to top.
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
    const auto stride = static_cast<std::size_t>(width * channels);
    // Half the rows are enough, as each swap places two: of 5 rows, 0 and 4 then 1 and 3 change
    // places and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
}

} // namespace

std::optional<Bitmap> PictureFiles::Load(std::string_view name, std::string& error) const {
    if (!IsPlainName(name)) {
        error = "picture name \"" + std::string(name) + "\" is not a plain file name";
        return std::nullopt;
    }
    const std::filesystem::path path = _folder / (std::string(name) + ".png");
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing, unreadable or zero-length file ends here alike, since a stream that failed to
    // open yields no bytes.
    if (file.empty()) {
        error = "no picture file " + path.string();
        return std::nullopt;
    }
    const int size = static_cast<int>(file.size());
    int width = 0, height = 0, stored = 0;
    if (!stbi_info_from_memory(file.data(), size, &width, &height, &stored)) {
        error = path.string() + " is not a PNG picture (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    Bitmap bitmap;
    // stb_image counts 1 for grey, 2 for grey with alpha, 3 and 4 for colour. The kind is settled
    // before the decode, which is told how many channels to deliver.
    bitmap.kind = stored <= 2 ? Bitmap::Kind::Distance : Bitmap::Kind::Rgba;
    bitmap.repeat = true;
    const int channels = bitmap.channels();
    stbi_uc* data = stbi_load_from_memory(file.data(), size, &width, &height, &stored, channels);
    if (!data) {
        error = path.string() + " is not a PNG picture (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    bitmap.width = width;
    bitmap.height = height;
    // Copied out because the decoded buffer is stb_image's own and goes back to it on the next
    // line.
    bitmap.pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels));
    stbi_image_free(data);
    FlipRows(bitmap.pixels, width, height, channels);
    return bitmap;
}

} // namespace platform::sdl
