#pragma once

// Small owners of OpenGL objects. Only the window backend includes this (and GL).

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace platform::gl {

// A linked vertex + fragment program with cached uniform locations.
class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with the compiler's or linker's log in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(_id); }
    GLint Uniform(const char* name);

    void Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
    void Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
    void Set(const char* name, const glm::vec2& v) { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, const glm::vec3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, const glm::vec4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const glm::mat3& m);
    void Set(const char* name, const glm::mat4& m);

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

// A 2D texture: RGBA8 pictures or one-channel masks (distance fields).
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    enum class Format { Rgba8, R8 };
    void Upload(int width, int height, Format format, const std::uint8_t* pixels, bool repeat, bool mipmaps);
    void Bind(int unit = 0) const;
    bool valid() const { return _id != 0; }
    glm::ivec2 size() const { return _size; }

private:
    GLuint _id = 0;
    glm::ivec2 _size{0};
};

// A vertex array over one vertex buffer (and an optional index buffer). The layout
// is a list of float attributes at consecutive locations 0, 1, 2 ...
class VertexArray {
public:
    VertexArray() = default;
    ~VertexArray();
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    // `components`: floats per attribute, in location order.
    void Create(const std::vector<int>& components, bool indexed);
    void UploadVertices(const void* data, std::size_t bytes, bool dynamic);
    void UploadIndices(const std::uint32_t* data, std::size_t count, bool dynamic);
    void Bind() const { glBindVertexArray(_vao); }
    void DrawTriangles(GLsizei count, GLsizei first = 0) const;
    void DrawIndexed(GLsizei count) const;
    GLsizei indexCount() const { return _indexCount; }

private:
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    std::size_t _vboBytes = 0, _iboCount = 0;
    GLsizei _indexCount = 0;
};

// First OpenGL error since the last call, as text; empty when there is none.
std::string TakeError();

} // namespace platform::gl
