#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class GameObject;
} // namespace platform

namespace platform::sdl {

// Pictures of single objects for the interface (the item bar's entries): each object
// alone in a scene of its own, seen along the given camera angle and lit by the same
// sun as every scene, framed to fill the square, on a transparent background. Drawn at
// twice the size and averaged down, so edges are smooth.
struct ObjectPicture {
    const GameObject* object = nullptr; // a template or a live object; copied, never changed
    std::filesystem::path file;         // PNG to write
};

struct ObjectPictureSettings {
    glm::vec3 cameraEuler{40.0f, -45.0f, 0.0f}; // degrees, as a camera transform's angles
    int size = 256;                              // pixels, square
    std::filesystem::path pictureFolder;         // textures the objects' materials name
};

// Opens a window for its OpenGL context (a display is needed). False with a one-line
// message at the first picture that cannot be drawn or written.
bool RenderObjectPictures(const std::vector<ObjectPicture>& pictures, const ObjectPictureSettings& settings,
                          std::string& error);

} // namespace platform::sdl
