#include "app/Monkey.h"

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/WidgetWalk.h"

namespace app {

Monkey::Monkey(std::int64_t events, std::uint64_t seed) : _events(events), _random(seed) {}

void Monkey::BeforeFrame(platform::Scene& scene) {
    if (_steps > 0) {
        // A drag: a straight line, then the release on its last frame.
        --_steps;
        if (_steps == 0) {
            Up(scene);
        } else {
            const float t = 1.0f - static_cast<float>(_steps - 1) / static_cast<float>(_stepsTotal);
            Move(scene, _from + (_to - _from) * t);
        }
        return;
    }
    if (_idle > 0) {
        --_idle;
        return;
    }
    if (_played >= _events) return;
    StartEvent(scene);
    if (_deferred >= 0) return; // only the lift so far
    ++_played;
    // Mostly a few frames apart; now and then long enough for flights, stage ends and
    // level changes to play out.
    _idle = Uniform(0, 99) < 5 ? Uniform(30, 120) : Uniform(0, 3);
}

void Monkey::StartEvent(platform::Scene& scene) {
    const int pick = _deferred >= 0 ? _deferred : Uniform(0, 99);
    _deferred = -1;
    // A finger that is down cannot come down again: it is lifted first, and the press
    // follows on the next frame.
    const bool press = pick < 14 || (pick >= 40 && pick < 90);
    if (press && _held) {
        Up(scene);
        _deferred = pick;
        return;
    }
    glm::vec2 a{0.0f}, b{0.0f};
    if (pick < 14) {
        Down(scene, RandomPoint(scene));
    } else if (pick < 28) {
        Move(scene, RandomPoint(scene));
    } else if (pick < 40) {
        Up(scene);
    } else if (pick < 70) {
        // A drag between two objects (or random points when there are none).
        if (!RandomObjectPoint(scene, a)) a = RandomPoint(scene);
        if (!RandomObjectPoint(scene, b)) b = RandomPoint(scene);
        Down(scene, a);
        _from = a;
        _to = b;
        _stepsTotal = _steps = Uniform(2, 15);
    } else if (pick < 90) {
        if (!RandomWidgetPoint(scene, a)) a = RandomPoint(scene);
        Down(scene, a);
        _from = _to = a;
        _stepsTotal = _steps = 1; // released on the next frame
    } else if (pick < 94) {
        platform::Application::isPaused = !platform::Application::isPaused;
        scene.SendApplicationPause(platform::Application::isPaused);
    } else if (pick < 98) {
        platform::Application::isFocused = !platform::Application::isFocused;
        scene.SendApplicationFocus(platform::Application::isFocused);
    } else {
        scene.input.PressKey("S");
    }
}

glm::vec2 Monkey::RandomPoint(const platform::Scene& scene) {
    const glm::vec2 screen = scene.input.screenSize();
    // Now and then far off the screen: rays and conversions must cope with any finite point.
    if (Uniform(0, 99) < 3) {
        const float far[] = {-1e7f, -5000.0f, 1e7f, 3.0e4f};
        return {far[Uniform(0, 3)], far[Uniform(0, 3)]};
    }
    return {std::uniform_real_distribution<float>(0.0f, screen.x)(_random),
            std::uniform_real_distribution<float>(0.0f, screen.y)(_random)};
}

// The screen point of a random live object with a collider, as a finger aims at it.
bool Monkey::RandomObjectPoint(const platform::Scene& scene, glm::vec2& point) {
    const platform::Camera* camera = platform::Camera::Main(scene);
    if (!camera) return false;
    std::vector<const platform::Collider*> colliders;
    for (const platform::GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy()) continue;
        if (const auto* collider = object->GetComponent<platform::Collider>(); collider && collider->enabled())
            colliders.push_back(collider);
    }
    if (colliders.empty()) return false;
    const platform::Collider* chosen = colliders[static_cast<std::size_t>(Uniform(0, static_cast<int>(colliders.size()) - 1))];
    const glm::vec3 screen = camera->WorldToScreenPoint(chosen->bounds().center);
    point = {screen.x, screen.y};
    return true;
}

// The centre of a random widget that a press would hit.
bool Monkey::RandomWidgetPoint(const platform::Scene& scene, glm::vec2& point) {
    std::vector<glm::vec2> centres;
    platform::VisitWidgets(scene, [&](const platform::WidgetVisit& visit) {
        if (!visit.raycastTarget) return;
        const glm::vec2 centre = (visit.frame.rect.min + visit.frame.rect.max) * 0.5f;
        if (visit.Hits(centre)) centres.push_back(centre);
    });
    if (centres.empty()) return false;
    point = centres[static_cast<std::size_t>(Uniform(0, static_cast<int>(centres.size()) - 1))];
    return true;
}

void Monkey::Down(platform::Scene& scene, glm::vec2 p) {
    _pointer = p;
    _held = true;
    _upFrames = 0;
    scene.input.SetPointer(p, true, true, false);
    scene.input.SetTouches({platform::Touch{0, p, glm::vec2(0.0f), platform::TouchPhase::Began}});
}

void Monkey::Move(platform::Scene& scene, glm::vec2 p) {
    const glm::vec2 delta = p - _pointer;
    _pointer = p;
    scene.input.SetPointer(p, _held, false, false);
    if (_held) scene.input.SetTouches({platform::Touch{0, p, delta, platform::TouchPhase::Moved}});
}

void Monkey::Up(platform::Scene& scene) {
    if (!_held) return;
    _held = false;
    _upFrames = 0;
    scene.input.SetPointer(_pointer, false, false, true);
    scene.input.SetTouches({platform::Touch{0, _pointer, glm::vec2(0.0f), platform::TouchPhase::Ended}});
}

void Monkey::CountFrame(bool ticked) {
    if (!_held && ticked) ++_upFrames;
}

} // namespace app
