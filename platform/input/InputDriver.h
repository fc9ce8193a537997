#pragma once

#include <string>

namespace platform {

class Scene;

// Something that plays the pointer from outside the device, frame by frame, deciding
// as it goes (a bot, for example). The loops call it where they call an input script's
// player, so what it feeds is the same input a finger or a script gives.
class InputDriver {
public:
    virtual ~InputDriver() = default;

    // Before a frame that starts at loop time `clock` and lasts `frameTime`: feeds this
    // frame's input. False stops the run; `error` says why.
    virtual bool BeforeFrame(Scene& scene, double clock, float frameTime) = 0;
    // The driver has nothing more to do: a run without limits ends here.
    virtual bool Finished() const = 0;
    // The driver holds the primary pointer down (device input should not override it).
    virtual bool holdsPointer() const = 0;
    virtual const std::string& error() const = 0;
};

} // namespace platform
