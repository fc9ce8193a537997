#include "platform/render/MeshRenderer.h"

namespace platform {

void Renderer::MapCopiedParts(const Component& original, std::unordered_map<const Object*, Object*>& table) {
    const auto& from = static_cast<const Renderer&>(original).materials;
    for (std::size_t i = 0; i < from.size() && i < materials.size(); ++i) table[&from[i]] = &materials[i];
}

} // namespace platform
