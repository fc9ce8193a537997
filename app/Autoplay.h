#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "_GAME/ChangeMaterialUi/ButtonChangeMaterialRef.h"
#include "_GAME/Level/LevelRef.h"
#include "platform/core/Ref.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"

namespace platform {
class GameObject;
class Scene;
} // namespace platform

namespace app {

// A bot that plays the levels as a player does (`--autoplay [--levels N]`): it looks
// at what is live on the screen, picks the next move a player would make and plays it
// as a short input script (drag, tap, wait) through the same pointer a finger uses.
// It reads the game's state to choose, and never calls the game: every change comes
// from its fingers.
//
// Moves, first that applies: the room the home view marks as current; after a win, the
// next-level button; a piece of rubbish that can move, into the basket; each overlay
// button and one of its choices (seeded), then the stage-done button; each bar entry
// onto a free place. A move that changed nothing is tried again with the next
// candidate; a level that makes no progress for kStuckSeconds stops the run.
//
// A run that ends on the won room (Stop::WonRoom) plays no move after its last win: it
// ends once the next-level button shows, no stage caption is up and the camera has
// held still for kStillSeconds, so the last frame is the finished room as the player
// sees it.
class Autoplay final : public platform::InputDriver {
public:
    static constexpr double kStuckSeconds = 45.0;
    // Seconds the camera holds still before a run that ends on the won room ends: the
    // return from the close-up and the zoom out are over.
    static constexpr double kStillSeconds = 0.5;

    // Where the last win of a run ends it.
    enum class Stop {
        NextLevel, // after the next-level tap, once the next level is up
        WonRoom,   // on the won room: the next-level button shown, the room at rest
    };

    // `levels`: stop after this many won levels, as `stop` says; none: one pass of the
    // level list when `passByDefault`, else play on.
    Autoplay(std::optional<std::int64_t> levels, bool passByDefault, Stop stop, std::uint64_t seed);

    bool BeforeFrame(platform::Scene& scene, double clock, float frameTime) override;
    bool Finished() const override { return _finished; }
    bool holdsPointer() const override { return _player && _player->holdsPointer(); }
    const std::string& error() const override { return _error; }
    std::int64_t won() const { return _won; }

private:
    // Chooses and starts the next move; false when the run must stop.
    bool Decide(platform::Scene& scene, double clock);
    bool HomeView(platform::Scene& scene);
    bool NextLevel(platform::Scene& scene);
    // The last win of a run that ends on the won room: ends the run once the room is shown.
    void HoldOnWonRoom(platform::Scene& scene, const GAME::Level::LevelRef& level, double clock);
    bool Rubbish(platform::Scene& scene, GAME::Level::LevelRef& level);
    bool MaterialStage(platform::Scene& scene);
    bool ItemBar(platform::Scene& scene, GAME::Level::LevelRef& level);

    void Tap(platform::Scene& scene, const platform::GameObject& target, const std::string& what, double rest);
    void Drag(glm::vec2 from, glm::vec2 to, double seconds, const std::string& what, double rest);
    void Play(const std::string& script, const std::string& what);
    // What a finger presses on: a widget's centre, else the collider's, else the position.
    static std::optional<glm::vec2> ScreenPoint(platform::Scene& scene, const platform::GameObject& object);
    // Changes whenever the level moves on; a level whose mark stays put is stuck.
    std::string ProgressMark(platform::Scene& scene) const;

    std::optional<std::int64_t> _levels;
    bool _passByDefault;
    Stop _stop;
    std::mt19937_64 _random;
    std::string _error;
    bool _finished = false;

    // The move being played: its script and the player of it.
    std::unique_ptr<platform::InputScript> _script;
    std::unique_ptr<platform::ScriptPlayer> _player;
    double _clock = 0.0;

    // The level being played.
    // References, not pointers: a level or button destroyed meanwhile must not be taken
    // for a new one made at the same address.
    platform::Ref<GAME::Level::LevelRef> _level;
    bool _winCounted = false;
    bool _stopAtNextLevel = false;
    bool _stopOnWonRoom = false;
    // The camera as last seen while holding on the won room, and since when it is so.
    glm::vec3 _cameraAt{0.0f};
    float _cameraSize = 0.0f;
    double _cameraStillSince = -1.0;
    std::int64_t _won = 0;
    platform::Ref<GAME::ChangeMaterialUi::ButtonChangeMaterialRef> _choosingFor; // the overlay button tapped last
    bool _moved = false;      // a move was played since the last decision
    int _turn = 0;            // candidate offset: moved on by a move that changed nothing
    std::string _lastMark;    // progress mark after the last move
    double _progressAt = 0.0; // loop time the mark last changed
};

} // namespace app
