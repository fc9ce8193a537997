#include "platform/backend/headless/HeadlessLoop.h"

#include "platform/core/Application.h"
#include "platform/core/Scene.h"

namespace platform {

HeadlessLoop::HeadlessLoop(Settings settings) : _settings(settings) {
    if (_settings.script) _player.emplace(*_settings.script);
}

int HeadlessLoop::Run(Scene& scene) {
    const float dt = _settings.frameTime;
    while (!Done()) {
        if (_player && !_player->BeforeFrame(scene, _clock, dt)) {
            _error = _player->error();
            return 2;
        }
        if (_settings.driver && !_settings.driver->BeforeFrame(scene, _clock, dt)) {
            _error = _settings.driver->error();
            return 2;
        }
        if (QuitAsked()) break;
        if (!Application::isPaused) scene.Tick(dt);
        // The limits count the loop's frames, paused or not: a run paused for good
        // still ends.
        ++_frames;
        if (!scene.startError().empty()) {
            _error = scene.startError();
            return 2;
        }
        _clock += static_cast<double>(dt);
    }
    scene.SendApplicationQuit();
    return 0;
}

bool HeadlessLoop::QuitAsked() const { return (_player && _player->quit()) || Application::quitRequested; }

bool HeadlessLoop::Done() const {
    if (QuitAsked()) return true;
    if (_settings.frames) return _frames >= *_settings.frames;
    if (_settings.seconds) return _clock + 1e-9 >= *_settings.seconds;
    if (_settings.driver) return _settings.driver->Finished();
    if (_player) {
        // One more frame after the last command so that its input is seen.
        return _player->Finished(_clock) && _frames > 0 && _clock > _player->waitUntil() + 1e-9;
    }
    return _clock + 1e-9 >= _settings.defaultSeconds;
}

} // namespace platform
