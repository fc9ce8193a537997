// Input scripts as any text: parsed or refused naming a line; nothing parsed holds a
// number that is not finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = platform::InputScript::Parse(text, "fuzz.txt", error);
    if (!script) {
        if (error.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
        return 0;
    }
    for (const platform::ScriptCommand& c : script->Commands())
        if (!std::isfinite(c.seconds) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.gapFrom) ||
            !std::isfinite(c.gapTo))
            __builtin_trap();
    return 0;
}
