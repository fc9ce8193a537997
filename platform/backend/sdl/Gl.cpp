/*
 * Wraps OpenGL programs, textures and vertex arrays in owners that delete their objects on
 * destruction, so a GL context must be current from the first call to the last destructor. A
 * Program is built, made current with Use and then fed through Set, which writes to whichever
 * program is current. A VertexArray needs Create before uploads and draws, while a Texture makes
 * its object at the first Upload. Uploads and draws change GL's global bindings, and some leave
 * their object bound.
 */
#include "platform/backend/sdl/Gl.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace platform::gl {
namespace {

GLuint Compile(GLenum kind, const char* source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    log.assign(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    return 0;
}

// The next smaller mipmap level: each pixel the mean of the (up to) four below it.
std::vector<std::uint8_t> HalfSize(const std::uint8_t* pixels, int width, int height, int channels) {
    // An odd size rounds down and its last row or column is left out: width 5 gives 2, read from
    // columns 0 to 3. At size 1 the clamp in at() reads the same pixel twice, which keeps the mean
    // right.
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(channels));
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(pixels[(static_cast<std::size_t>(std::min(y, height - 1)) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(std::min(x, width - 1))) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: a sum of 42 gives 11 rather than 10.
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return out;
}

} // namespace

Program::~Program() {
    if (_id) glDeleteProgram(_id);
}

bool Program::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // Attached shaders are merely flagged here and live on until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &length);
    log.assign(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(_id, length, nullptr, log.data());
    error = std::string(name) + " link: " + log;
    glDeleteProgram(_id);
    // Cleared so that the destructor does not delete the same name again.
    _id = 0;
    return false;
}

// A name the program lacks gives -1, which is cached as well; glUniform calls ignore that
// location, so setting an unused uniform has no effect.
GLint Program::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    const GLint location = glGetUniformLocation(_id, name);
    _uniforms.emplace(name, location);
    return location;
}

void Program::Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }
void Program::Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }

Texture::~Texture() {
    if (_id) glDeleteTextures(1, &_id);
}

void Texture::Upload(int width, int height, Format format, const std::uint8_t* pixels, bool repeat, bool mipmaps) {
    if (!_id) glGenTextures(1, &_id);
    _size = {width, height};
    glBindTexture(GL_TEXTURE_2D, _id);
    // Rows are packed without gaps. With GL's default alignment of 4, a one-channel row 5 pixels
    // wide would be read as 8 bytes, skewing the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgba = format == Format::Rgba8;
    const GLint inner = rgba ? GL_RGBA8 : GL_R8;
    const GLenum layout = rgba ? GL_RGBA : GL_RED;
    glTexImage2D(GL_TEXTURE_2D, 0, inner, width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
    // The smaller levels are made here rather than by glGenerateMipmap: a software
    // renderer draws those with a program it first has to compile, which costs a
    // start-up a tenth of a second and more.
    std::vector<std::uint8_t> level;
    // Runs down to 1 x 1, as a mipmapped texture is incomplete without the full chain: 8 x 2 gives
    // 4 x 1, 2 x 1 and 1 x 1 as levels 1 to 3. The first round reads the caller's pixels, later
    // ones the level before.
    for (int w = width, h = height, n = 1; mipmaps && pixels && (w > 1 || h > 1); ++n) {
        level = HalfSize(level.empty() ? pixels : level.data(), w, h, rgba ? 4 : 1);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexImage2D(GL_TEXTURE_2D, n, inner, w, h, 0, layout, GL_UNSIGNED_BYTE, level.data());
    }
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

void Texture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

VertexArray::~VertexArray() {
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void VertexArray::Create(const std::vector<int>& components, bool indexed) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    if (indexed) {
        glGenBuffers(1, &_ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo); // recorded in the vertex array
    }
    // Stride and offset are counted in floats and turned into bytes for GL: components {2, 2, 4}
    // give a stride of 32 bytes and offsets 0, 8 and 16. The pointer call records the buffer bound
    // at that moment, so _vbo has to be bound by then.
    int stride = 0;
    for (int c : components) stride += c;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const GLuint location = static_cast<GLuint>(i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components[i], GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(components[i]);
    }
    glBindVertexArray(0);
}

// Dynamic data smaller than the buffer overwrites its start and leaves the rest as it was: 400
// bytes after 1000 keep the old last 600. Draw no more vertices than were last uploaded.
void VertexArray::UploadVertices(const void* data, std::size_t bytes, bool dynamic) {
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Streamed batches grow their buffer and then reuse it.
    if (bytes > _vboBytes || !dynamic) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        _vboBytes = bytes;
    } else if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

void VertexArray::UploadIndices(const std::uint32_t* data, std::size_t count, bool dynamic) {
    // The index buffer binding belongs to the vertex array, so the array is bound first; otherwise
    // the upload would change whichever array was current. Needs Create with indexed set.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto bytes = static_cast<GLsizeiptr>(count * sizeof(std::uint32_t));
    if (count > _iboCount || !dynamic) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        _iboCount = count;
    } else if (count > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes, data);
    }
    _indexCount = static_cast<GLsizei>(count);
    glBindVertexArray(0);
}

void VertexArray::DrawTriangles(GLsizei count, GLsizei first) const {
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, first, count);
}

void VertexArray::DrawIndexed(GLsizei count) const {
    glBindVertexArray(_vao);
    // The null pointer means byte offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

std::string TakeError() {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) return {};
    // GL can hold several error flags; the rest are cleared so that the next call does not report
    // old ones.
    while (glGetError() != GL_NO_ERROR) {
    }
    char text[32];
    std::snprintf(text, sizeof text, "GL error 0x%04x", static_cast<unsigned>(e));
    return text;
}

} // namespace platform::gl
