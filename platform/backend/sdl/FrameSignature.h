#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace platform::sdl {

// A 64-bit fingerprint of what a frame shows (FNV-1a over the values fed in, in
// order), so that a frame that would come out as the last one drawn need not be
// drawn again. Feed plain values only (numbers, GLM vectors and matrices, pointers
// used as identities): padding bytes would make equal frames differ.
class FrameSignature {
public:
    void Add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) _hash = (_hash ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
        requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    // The length first: "ab" + "c" and "a" + "bc" differ.
    void Add(std::string_view text) {
        Add(text.size());
        Add(text.data(), text.size());
    }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

} // namespace platform::sdl
