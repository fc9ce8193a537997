#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace Core::DevTools {

// The arrow-line test: the line renderer on this object is drawn as an arc from
// From to To whose height swings, and its arrow texture runs along it.
class ArrowLineTest final : public platform::Component {
public:
    glm::vec3 From{-2.0f, 0.0f, 0.0f}; // world
    glm::vec3 To{2.0f, 0.0f, 0.0f};    // world
    float Height = 1.5f;               // world units at the top of the swing
    float SwingSeconds = 2.0f;         // one full swing
    float TextureSpeed = 1.5f;         // texture lengths per second, towards To
    int Points = 24;
    REFLECT(ArrowLineTest, From, To, Height, SwingSeconds, TextureSpeed, Points)

    void OnUpdate() override;
};

} // namespace Core::DevTools
