/*
 * Looks up and changes a material's colours by property name, and turns a material reference into
 * a pointer into a renderer's own list. The two built-in names go to their own fields; other names
 * are searched in order in the shared colours list.
 */
#include "platform/render/Material.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

bool Material::HasColor(const std::string& property) const {
    if (property == "_Color" || property == "_EmissionColor") return true;
    for (const auto& c : colors)
        if (c.name == property) return true;
    return false;
}

glm::vec4 Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    for (const auto& c : colors)
        if (c.name == property) return c.value;
    // An unknown name reads as all zeros, which a stored colour may also be; HasColor tells the
    // two apart.
    return glm::vec4(0.0f);
}

void Material::SetColor(const std::string& property, const glm::vec4& value) {
    if (property == "_Color") { color = value; return; }
    if (property == "_EmissionColor") { emissionColor = value; return; }
    for (auto& c : colors)
        if (c.name == property) { c.value = value; return; }
    colors.push_back({property, value});
}

Material* Material::ResolveReference(GameObject& object, const std::string& suffix) {
    int index = 0;
    if (!suffix.empty()) {
        auto [end, ec] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), index);
        // The whole suffix must be a number: "1" gives the second material, while "1x" stops early
        // and gives null. An empty suffix keeps index 0.
        if (ec != std::errc() || end != suffix.data() + suffix.size()) return nullptr;
    }
    auto* renderer = object.GetComponent<Renderer>();
    if (!renderer || index < 0 || index >= static_cast<int>(renderer->materials.size())) return nullptr;
    return &renderer->materials[static_cast<std::size_t>(index)];
}

} // namespace platform
