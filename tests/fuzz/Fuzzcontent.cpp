// The content loader on a small folder in memory: the input is split at lines "---"
// into scene.json, prefabs/a.json and prefabs/b.json (which may include and name each
// other). Bad content is one ContentError; anything else escaping is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Registration/RegisterGameTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
        return true;
    }();
    (void)registered;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const char* const files[] = {"scene.json", "prefabs/a.json", "prefabs/b.json"};
    platform::ContentLoader loader("/nonexistent-fuzz-content");
    std::size_t at = 0;
    for (const char* file : files) {
        const std::size_t end = input.find("\n---\n", at);
        loader.SetSource(file, input.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 5;
    }
    platform::Scene scene;
    try {
        loader.LoadScene(scene);
    } catch (const platform::ContentError&) {
    }
    return 0;
}
