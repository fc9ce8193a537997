#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/backend/sdl/Font.h"
#include "platform/backend/sdl/PreparedFont.h"
#include "platform/backend/sdl/Gl.h"
#include "platform/backend/sdl/PictureFiles.h"
#include "platform/backend/sdl/Bitmap.h"
#include "platform/backend/sdl/PixelRect.h"
#include "platform/backend/sdl/SpriteBatch.h"

namespace platform::sdl {

// A texture and how the sprite program reads it.
struct TextureRef {
    const gl::Texture* texture = nullptr;
    Bitmap::Kind kind = Bitmap::Kind::Rgba;
};

// Everything on the GPU that the passes share: programs, primitive meshes, textures
// made on first use, the font and one sprite batch. Lives while the GL context does.
class GpuResources {
public:
    explicit GpuResources(std::filesystem::path pictureFolder) : _pictures(std::move(pictureFolder)) {}

    // False with a message when a program that every quality draws with (flat,
    // sprites) does not build. A missing font is not
    // fatal: texts are then left out (and that is logged once). The font is taken
    // from `prepared` when given (see PreparedFont), else read here.
    bool Init(std::string& error, PreparedFont* prepared = nullptr);

    gl::Program flat;
    // The lit programs, built on first use (a quality never drawn costs nothing at
    // start-up; compiling one takes a software renderer tens of milliseconds): high
    // quality's, and low quality's variant (Shaders.h). Null (logged once) if it does
    // not build. The shadow-depth program likewise.
    gl::Program* Lit();
    gl::Program* LitLow(bool textured, bool shadowed);
    gl::Program* ShadowDepth();
    gl::Program sprite[4]; // by SpriteKind
    SpriteBatch batch;
    Font font;

    // The mesh of a primitive name; null (logged once) for an unknown name.
    const gl::VertexArray* Mesh(const std::string& name);
    // The texture of a picture name (PictureFiles), or "white"; null (logged once)
    // when there is no such picture.
    TextureRef Texture(const std::string& name);
    const gl::Texture& White() const { return _white; }
    // The font's atlas texture, brought up to date with the glyphs baked since.
    const gl::Texture* FontAtlas();

    // Draws what `batch` holds as see-through quads in the world: depth-tested
    // against the room but not writing depth, blended, both sides.
    void DrawWorldSprites(const glm::mat4& viewProjection);
    // Draws what `batch` holds with the sprite programs, in the state the caller set.
    void FlushSprites(const glm::mat4& viewProjection);

    // Where this frame draws (all of the framebuffer until told). Passes that
    // scissor for their own ends stay inside it (ScissorTo).
    DrawingArea area;
    // Counts the pictures and glyph atlases uploaded: after an upload, things drawn
    // before may look different (a picture found, glyphs moved in the atlas).
    std::uint64_t uploads() const { return _uploads; }

    // Logs `message` the first time it is asked for; keeps a bad name from flooding
    // the log at sixty lines a second.
    void WarnOnce(const std::string& message);

private:
    // `program`, built now if it is not yet and nothing of its kind failed; a failure
    // is logged once and marks `failed`, so a broken driver is not asked every frame.
    gl::Program* BuildOnFirstUse(std::unique_ptr<gl::Program>& program, bool& failed, const char* name,
                                 const char* vertex, const char* fragment);

    std::map<std::string, std::unique_ptr<gl::VertexArray>, std::less<>> _meshes;
    std::map<std::string, std::pair<std::unique_ptr<gl::Texture>, Bitmap::Kind>, std::less<>> _textures;
    PictureFiles _pictures;
    gl::Texture _white;
    gl::Texture _fontAtlas;
    int _fontAtlasVersion = -1; // the font's atlasVersion() last uploaded
    std::uint64_t _uploads = 0;
    std::set<std::string> _warned;
    std::unique_ptr<gl::Program> _lit;
    bool _litFailed = false;
    std::unique_ptr<gl::Program> _litLow[4];   // by textured + 2 * shadowed
    std::unique_ptr<gl::Program> _shadowDepth;
    bool _lowFailed = false;
};

} // namespace platform::sdl
