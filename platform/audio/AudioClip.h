#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// A sound asset: the root component of a small template file naming the sound file.
class AudioClip final : public Component {
public:
    std::string file;      // under content/audio
    float length = 1.0f;   // seconds; read from the file when it is decoded
    REFLECT(AudioClip, file, length)
};

} // namespace platform
