/*
 * Records which copied material replaces each original, paired by index up to the shorter list's
 * end.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

void Renderer::MapCopiedParts(const Component& original, RemapTable& table) {
    const auto& from = static_cast<const Renderer&>(original).materials;
    for (std::size_t i = 0; i < from.size() && i < materials.size(); ++i) table.Set(&from[i], &materials[i]);
}

} // namespace platform
