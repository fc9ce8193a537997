#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// Camera-facing billboards emitted from the object. Templates of effects have one
// at their root; instances get a start size and may be destroyed after a delay.
class ParticleEffect final : public Component {
public:
    float startSize = 1.0f;        // as handed out by the game (its own scale of numbers)
    float sizeScale = 1.0f;        // world units a unit of start size is drawn as: content fits a
                                   // logic's start size (a victory smoke of 40) to the room
    float startLifetime = 1.0f;    // seconds each particle lives
    float duration = 1.0f;         // seconds of emission
    float rateOverTime = 10.0f;    // particles per second
    int burst = 0;                 // particles emitted at once when it starts
    float startSpeed = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    glm::vec4 startColor{1.0f};
    std::string texture;           // picture name ("smoke", "emoji-sad": content/images/<name>.png)
    REFLECT(ParticleEffect, startSize, sizeScale, startLifetime, duration, rateOverTime, burst, startSpeed, looping,
            playOnAwake, startColor, texture)
};

} // namespace platform
