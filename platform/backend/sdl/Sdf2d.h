#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/sdl/ProceduralImages.h"

// Two-dimensional signed distances and a painter over them: how the procedural
// icons and pictures are drawn. Coordinates span a [-1, 1] square, y up; distances
// are negative inside a shape.
namespace platform::sdl::sdf {

using Shape = std::function<float(glm::vec2)>;
constexpr float kPi = 3.14159265358979f;

float Circle(glm::vec2 p, glm::vec2 c, float r);
// Not exact, but monotone and right on the edge, which is what shading needs.
float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii);
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round = 0.0f);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
// A stroke along a circle from angle a0 to a1 (radians, counter-clockwise), round ends.
float Arc(glm::vec2 p, glm::vec2 c, float r, float thickness, float a0, float a1);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }

// The distance field of a shape as a one-channel image: 128 on the edge.
Image DistanceImage(const Shape& shape, int size);

// Layers of shapes painted over each other with smooth edges, straight alpha.
class Painter {
public:
    Painter(int width, int height);
    // `softness` widens the edge (in [-1, 1] units).
    void Fill(const Shape& shape, glm::vec4 color, float softness = 0.0f);
    Image Finish(bool repeat = false) const;

private:
    int _w, _h;
    std::vector<glm::vec4> _pixels;
};

} // namespace platform::sdl::sdf
