#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// A sound asset: the root component of a small template file naming the sound file.
class AudioClip final : public Component {
public:
    std::string file;      // relative to the content folder: "audio/pick-up.wav" (.wav or .ogg)
    float length = 1.0f;   // seconds; the OpenAL device replaces it by the decoded file's length
    REFLECT(AudioClip, file, length)
};

} // namespace platform
