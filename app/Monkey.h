#pragma once

#include <cstdint>
#include <random>
#include <string>

#include <glm/glm.hpp>

namespace platform {
class Scene;
}

namespace app {

// Random play for robustness runs (`--monkey N --seed S`): N seeded input events
// (presses, moves and releases at random points, drags between random objects, taps
// on random widgets, pause and focus toggles, key S), with a few idle frames between
// them. Events aim at what is live on the frame they start, so new stages and widgets
// are played without any change here.
class Monkey {
public:
    Monkey(std::int64_t events, std::uint64_t seed);

    // Before a frame: continues the event in progress or starts the next one.
    void BeforeFrame(platform::Scene& scene);
    bool Finished() const { return _played >= _events && _steps == 0 && _idle == 0; }
    // The monkey holds no finger down and has not for `frames` ticked frames.
    bool FingersUpFor(int frames) const { return !_held && _upFrames >= frames; }
    void CountFrame(bool ticked); // after a frame: ticked = the game ran it
    std::int64_t played() const { return _played; }

private:
    void StartEvent(platform::Scene& scene);
    glm::vec2 RandomPoint(const platform::Scene& scene);
    bool RandomObjectPoint(const platform::Scene& scene, glm::vec2& point);
    bool RandomWidgetPoint(const platform::Scene& scene, glm::vec2& point);
    void Down(platform::Scene& scene, glm::vec2 p);
    void Move(platform::Scene& scene, glm::vec2 p);
    void Up(platform::Scene& scene);
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }

    std::int64_t _events;
    std::int64_t _played = 0;
    std::mt19937_64 _random;

    // The gesture in progress: from -> to over `_steps` more frames, released at the end.
    int _steps = 0;
    int _stepsTotal = 0;
    glm::vec2 _from{0.0f}, _to{0.0f};
    int _idle = 0; // frames to leave alone before the next event
    int _deferred = -1; // a press waiting for the finger to be lifted first

    bool _held = false;
    int _upFrames = 0;
    glm::vec2 _pointer{0.0f};
};

} // namespace app
