#pragma once

#include <cstdint>

namespace platform {

// A set of the 32 physics layers. Content writes it as a list of layer names.
struct LayerMask {
    std::uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
};

} // namespace platform
