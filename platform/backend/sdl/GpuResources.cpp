/*
 * Builds and hands out the GL objects that the render passes share. Init comes first, with the
 * context current: it builds the flat and sprite programs and takes over the font, while meshes,
 * pictures and the lit and shadow programs are made by the first call that asks for them. Failures
 * are remembered too, as null map entries or flags, so a later call returns null without trying
 * again. Passes fill the shared batch, then draw it with DrawWorldSprites or FlushSprites.
 */
#include "platform/backend/sdl/GpuResources.h"

#include "platform/backend/sdl/PrimitiveMeshes.h"
#include "platform/backend/sdl/Shaders.h"
#include "platform/core/Log.h"

namespace platform::sdl {

bool GpuResources::Init(std::string& error, PreparedFont* prepared) {
    if (!flat.Build("flat", shaders::kFlatVertex, shaders::kFlatFragment, error)) return false;
    for (int kind = 0; kind < 4; ++kind) {
        // One fragment source gives four programs that differ in KIND. The version line is put in
        // here because GLSL wants it ahead of the define.
        const std::string fragment = "#version 330 core\n#define KIND " + std::to_string(kind) + "\n" + shaders::kSpriteFragment;
        if (!sprite[kind].Build("sprite", shaders::kSpriteVertex, fragment.c_str(), error)) return false;
    }
    batch.Create();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white.Upload(1, 1, gl::Texture::Format::Rgba8, white, true, false);
    PreparedFont readHere;
    if (!prepared) {
        readHere.Load();
        prepared = &readHere;
    }
    // The font is moved out, so the caller's PreparedFont no longer holds it after Init.
    font = std::move(prepared->font);
    if (!prepared->warning.empty()) WarnOnce(prepared->warning);
    return true;
}

gl::Program* GpuResources::BuildOnFirstUse(std::unique_ptr<gl::Program>& program, bool& failed, const char* name,
                                           const char* vertex, const char* fragment) {
    if (!program && !failed) {
        auto built = std::make_unique<gl::Program>();
        std::string error;
        if (built->Build(name, vertex, fragment, error)) {
            program = std::move(built);
        } else {
            failed = true;
            WarnOnce("render: " + error);
        }
    }
    return program.get();
}

gl::Program* GpuResources::Lit() {
    return BuildOnFirstUse(_lit, _litFailed, "lit", shaders::kLitVertex, shaders::kLitFragment);
}

gl::Program* GpuResources::LitLow(bool textured, bool shadowed) {
    // Textured and shadowed together give 1 + 2 = 3, the last of the four slots.
    std::unique_ptr<gl::Program>& program = _litLow[(textured ? 1 : 0) + (shadowed ? 2 : 0)];
    // Leaves before the sources are put together, since this runs for each mesh drawn. After a
    // failure, variants already built are still returned and the others stay null.
    if (program || _lowFailed) return program.get();
    std::string defines = "#version 330 core\n";
    if (textured) defines += "#define TEXTURED\n";
    if (shadowed) defines += "#define SHADOWED\n";
    return BuildOnFirstUse(program, _lowFailed, "lit (low)", (defines + shaders::kLitLowVertex).c_str(),
                           (defines + shaders::kLitLowFragment).c_str());
}

gl::Program* GpuResources::ShadowDepth() {
    // Shares its failure flag with the low lit variants: once either kind fails to build, no
    // further program of both kinds is tried.
    return BuildOnFirstUse(_shadowDepth, _lowFailed, "shadow depth", shaders::kFlatVertex, shaders::kShadowDepthFragment);
}

const gl::Texture* GpuResources::FontAtlas() {
    if (!font.loaded()) return nullptr;
    if (_fontAtlasVersion != font.atlasVersion()) {
        const Bitmap& a = font.atlas();
        _fontAtlas.Upload(a.width, a.height, gl::Texture::Format::R8, a.pixels.data(), false, false);
        _fontAtlasVersion = font.atlasVersion();
        ++_uploads;
    }
    return &_fontAtlas;
}

const gl::VertexArray* GpuResources::Mesh(const std::string& name) {
    auto it = _meshes.find(name);
    if (it != _meshes.end()) return it->second.get();
    const MeshData* data = PrimitiveMesh(name);
    if (!data) {
        WarnOnce("render: unknown mesh \"" + name + "\"");
        // The null entry makes the next lookup of this name end at the find above.
        _meshes.emplace(name, nullptr);
        return nullptr;
    }
    auto array = std::make_unique<gl::VertexArray>();
    static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "mesh vertices are packed floats");
    // Attributes of 3, 3 and 2 floats fill the 8 floats asserted above; a change to MeshVertex
    // must change both.
    array->Create({3, 3, 2}, true);
    array->Bind();
    array->UploadVertices(data->vertices.data(), data->vertices.size() * sizeof(MeshVertex), false);
    array->UploadIndices(data->indices.data(), data->indices.size(), false);
    // The map owns the array through a pointer, so the address returned stays valid as more meshes
    // are added.
    return _meshes.emplace(name, std::move(array)).first->second.get();
}

TextureRef GpuResources::Texture(const std::string& name) {
    auto it = _textures.find(name);
    if (it == _textures.end()) {
        std::unique_ptr<gl::Texture> texture;
        Bitmap::Kind kind = Bitmap::Kind::Rgba;
        std::string error;
        std::optional<Bitmap> image;
        // 4 x 4 pixels of 4 bytes each make the 64 bytes.
        if (name == "white") image = Bitmap{Bitmap::Kind::Rgba, 4, 4, std::vector<std::uint8_t>(64, 255), true};
        else image = _pictures.Load(name, error);
        if (image) {
            texture = std::make_unique<gl::Texture>();
            kind = image->kind;
            const auto format = kind == Bitmap::Kind::Rgba ? gl::Texture::Format::Rgba8 : gl::Texture::Format::R8;
            // Distance fields are read at their own resolution; pictures shrink a lot
            // (particles far away) and get mipmaps.
            texture->Upload(image->width, image->height, format, image->pixels.data(), image->repeat, kind == Bitmap::Kind::Rgba);
        } else {
            WarnOnce("render: " + error);
        }
        it = _textures.emplace(name, std::make_pair(std::move(texture), kind)).first;
        ++_uploads;
    }
    return {it->second.first.get(), it->second.second};
}

void GpuResources::FlushSprites(const glm::mat4& viewProjection) {
    // Uniforms belong to a program, so all four need the matrix before the batch picks among them.
    for (gl::Program& program : sprite) {
        program.Use();
        program.Set("uViewProjection", viewProjection);
        program.Set("uTexture", 0);
    }
    gl::Program* const programs[4] = {&sprite[0], &sprite[1], &sprite[2], &sprite[3]};
    batch.Flush(programs, area);
}

void GpuResources::DrawWorldSprites(const glm::mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 x
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    FlushSprites(viewProjection);
    glDisable(GL_BLEND);
    // The depth mask also governs glClear, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

void GpuResources::WarnOnce(const std::string& message) {
    if (_warned.insert(message).second) Log::Warning(message);
}

} // namespace platform::sdl
