#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace platform {

class GameObject;

// A named colour property of a material ("_Color", "_EmissionColor", "_PublicColor").
struct ColorProperty {
    std::string name;
    glm::vec4 value{1.0f};
    REFLECT(ColorProperty, name, value)
};

// A material instance owned by one renderer. Channels may exceed 1 (HDR emission).
// Content refers to a renderer's material as "path#index".
class Material : public Object {
public:
    glm::vec4 color{1.0f};                 // main colour, "_Color"
    glm::vec4 emissionColor{0, 0, 0, 1};   // added on top when drawn, "_EmissionColor"
    std::string mainTexture;               // picture name (content/images/<name>.png), empty for none
    glm::vec2 mainTextureOffset{0.0f};
    PoolVector<ColorProperty> colors;      // any other named colour properties

    REFLECT(Material, name, color, emissionColor, mainTexture, mainTextureOffset, colors)

    bool HasColor(const std::string& property) const;
    glm::vec4 GetColor(const std::string& property) const;
    void SetColor(const std::string& property, const glm::vec4& value);

    // "Body#1": the second material of the renderer on object Body.
    static Material* ResolveReference(GameObject& object, const std::string& suffix);
};

} // namespace platform
