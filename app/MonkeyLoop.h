#pragma once

#include <cstdint>

namespace platform {
class Scene;
}

namespace app {

// Plays `events` seeded random input events headless (fixed frame time) and checks the
// monkey's invariants after every frame the game runs. 0 when all held, 1 when one
// broke (named on stderr), 2 when the scene could not start.
int RunMonkey(platform::Scene& scene, std::int64_t events, std::uint64_t seed);

} // namespace app
