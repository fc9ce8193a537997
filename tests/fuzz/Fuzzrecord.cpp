// Stored progress records as any bytes: an unreadable one is refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "_GAME/Level/LevelStoreDataSavesForArray.h"
#include "platform/store/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto record = platform::ReadJsonRecord<GAME::Level::LevelStoreDataSavesForArray>(text, &error)) {
        // What was read must write back and read again the same.
        const std::string written = platform::WriteJsonRecord(*record);
        auto again = platform::ReadJsonRecord<GAME::Level::LevelStoreDataSavesForArray>(written, &error);
        if (!again || platform::WriteJsonRecord(*again) != written) __builtin_trap();
    }
    return 0;
}
