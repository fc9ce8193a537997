#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/sdl/Bitmap.h"

namespace platform::sdl {

// The pictures content names (particle textures, line patterns, icons, emoji): one
// PNG file per name in a folder, "emoji-smile" -> "<folder>/emoji-smile.png". What a
// picture shows is content's business (scripts/make-pictures paints the built-in ones);
// here a file only says how it is read:
//   grey (with or without alpha)  a signed distance field, tinted and kept sharp;
//   colour                        a picture, straight alpha.
// Every picture texture wraps, so line patterns tile; pictures keep a clear border.
class PictureFiles {
public:
    explicit PictureFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // Nothing, with a one-line reason, for a name that is not a plain file name (it
    // would reach outside the folder), a missing file or one that is not a PNG.
    std::optional<Bitmap> Load(std::string_view name, std::string& error) const;

    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

} // namespace platform::sdl
