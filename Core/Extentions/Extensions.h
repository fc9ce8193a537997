#pragma once

#include <algorithm>
#include <cassert>
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace platform {
class Button;
class Canvas;
class Image;
class Text;
class Transform;
} // namespace platform

namespace Core::Extentions {

// One-line conveniences for widgets, scene objects, transforms and lists. Each acts on
// its first argument. The list helpers draw from the caller's random numbers (the
// scene's, so that a seed replays a run).
class Extensions {
public:
    Extensions() = delete;

    // Replaces every click listener of the button by one that invokes `action`.
    static void Action(platform::Button& button, std::function<void()> action);
    static void Activate(platform::Button& button);
    static void Deactivate(platform::Button& button);

    static void On(platform::Canvas& canvas);
    static void Off(platform::Canvas& canvas);
    static void On(platform::Image& image);
    static void Off(platform::Image& image);
    static void On(platform::Text& text);
    static void Off(platform::Text& text);
    static void On(platform::GameObject& object);
    static void Off(platform::GameObject& object);

    // One coordinate of the world position, or of the local position; the other two stay.
    static void SetXPosition(platform::Transform& transform, float value);
    static void SetYPosition(platform::Transform& transform, float value);
    static void SetZPosition(platform::Transform& transform, float value);
    static void SetXLocalPosition(platform::Transform& transform, float value);
    static void SetYLocalPosition(platform::Transform& transform, float value);
    static void SetZLocalPosition(platform::Transform& transform, float value);

    // One Euler angle (degrees) of the world rotation, or of the local one; the other
    // two angles are those the current rotation reads back as.
    static void SetXRotation(platform::Transform& transform, float degrees);
    static void SetYRotation(platform::Transform& transform, float degrees);
    static void SetZRotation(platform::Transform& transform, float degrees);
    static void SetXLocalRotation(platform::Transform& transform, float degrees);
    static void SetYLocalRotation(platform::Transform& transform, float degrees);
    static void SetZLocalRotation(platform::Transform& transform, float degrees);

    // The list must not be empty (asserted).
    template <typename T> static T& GetLast(std::vector<T>& list);
    template <typename T> static T& GetRandom(std::vector<T>& list, platform::Random& random);
    // Draws like GetRandom, removes the first element equal to the one drawn and returns
    // it. An empty list is a caller's mistake: it is logged and a default value returned,
    // so a release build goes on.
    template <typename T> static T GetRandomAndDelete(std::vector<T>& list, platform::Random& random);

    template <typename T> static T& GetOrAddComponent(platform::GameObject& object);
};

template <typename T> T& Extensions::GetLast(std::vector<T>& list) {
    assert(!list.empty());
    return list.back();
}

template <typename T> T& Extensions::GetRandom(std::vector<T>& list, platform::Random& random) {
    assert(!list.empty());
    return list.at(static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size()))));
}

template <typename T> T Extensions::GetRandomAndDelete(std::vector<T>& list, platform::Random& random) {
    if (list.empty()) {
        platform::Log::Error("List is emphty");
        return T{};
    }
    T element = GetRandom(list, random);
    list.erase(std::find(list.begin(), list.end(), element));
    return element;
}

template <typename T> T& Extensions::GetOrAddComponent(platform::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return *object.AddComponent<T>();
}

} // namespace Core::Extentions
