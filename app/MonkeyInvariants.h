#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

namespace platform {
class Scene;
}

namespace app {

// What must hold in every frame of any play, however random. Check() returns the
// first broken invariant, named, or an empty text.
//   finite transforms   no transform holds a non-finite value;
//   items in the room   every item is inside its level's room (the solid colliders of
//                       the level, with a margin) or under the finger, or has been out
//                       for less than a return flight's worth of time;
//   no stuck flags      once every finger has been up for a few frames, no drag, press
//                       or item under the finger is left on;
//   a valid level       the live level is one of the list's, and one is live while a
//                       level is marked started.
class MonkeyInvariants {
public:
    // `fingersUp`: no finger has been down for a few ticked frames.
    std::string Check(platform::Scene& scene, bool fingersUp, double dt);

private:
    std::string FiniteTransforms(platform::Scene& scene) const;
    std::string ItemsInTheRoom(platform::Scene& scene, double dt);
    std::string NoStuckFlags(platform::Scene& scene) const;
    std::string ValidLevel(platform::Scene& scene) const;

    std::map<std::string, double> _outside; // item path -> seconds spent out of the room
    const void* _roomOf = nullptr;          // the level instance the room was measured for
    bool _hasRoom = false;
    glm::vec3 _roomLo{0.0f}, _roomHi{0.0f};
};

} // namespace app
