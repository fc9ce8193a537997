#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Layout.h"

namespace platform {
class GameObject;
class Scene;
} // namespace platform

namespace platform::sdl {

// One graphic of the interface, placed on screen, in drawing order.
struct UiItem {
    enum class Kind {
        Shape,   // `name` is "rect", "rounded" or "circle"
        Texture, // `name` is a picture of content/images (PictureFiles)
        Text,
    };
    Kind kind = Kind::Shape;
    const GameObject* object = nullptr;
    ScreenRect rect;                // unturned; drawn turned about `pivot` (WidgetFrame)
    glm::vec2 pivot{0.0f};
    glm::mat2 turn{1.0f};
    std::optional<ScreenRect> clip; // a scroll view's viewport above it
    glm::vec4 color{1.0f};          // channels clamped to [0, 1]
    std::string name = "rect";
    float cornerRadius = 0.0f;      // pixels, for "rounded"
    bool sliced = false;            // a picture drawn in nine parts, corners kept at `border`
    glm::vec4 border{0.0f};         // screen pixels of a sliced picture's edges: left, bottom, right, top
    glm::vec4 sourceBorder{0.0f};   // the same edges in picture pixels
    bool preserveAspect = true;     // a picture keeps its proportions inside `rect`
    glm::vec4 uvRect{0, 0, 1, 1};   // the part of a texture shown: x, y, width, height
    std::string text;
    float fontPixels = 0.0f;
    std::string alignment;
    std::string verticalAlignment = "middle";
    bool wrap = true;
    bool shrinkToFit = false;
};

// Every drawn widget of the scene's canvases, in the order of the interface's one
// walk (platform/ui/WidgetWalk.h), the walk that hit-testing uses too: canvases by
// sortingOrder, each one's objects depth-first, parents before children; inactive
// objects and disabled inner canvases hide their subtree, disabled graphics only themselves.
// An Image shows its sprite's shape (a plain rectangle without a sprite) in its
// colour times the sprite's tint; a RawImage shows its texture (a rectangle when it
// names none); a Text its string at its font size, scaled like its rectangle.
// Each is drawn turned as its widget is (its rotation and its parents').
// Children of an enabled ScrollView are clipped to its viewport.
std::vector<UiItem> CollectUi(const Scene& scene);

} // namespace platform::sdl
