#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// A named node of the scene: tag, layer, active flag, one Transform and components.
// Owned by the Scene (live objects) or by a template (never updated).
class GameObject final : public Object {
public:
    explicit GameObject(std::string objectName = "GameObject");
    // Room for `componentCount` components, the Transform included, made at once.
    GameObject(std::string objectName, std::size_t componentCount);
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0; // 0..31

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }
    bool IsTemplate() const { return _scene == nullptr; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <typename T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> out;
        CollectInChildren(out);
        return out;
    }
    const PoolVector<std::unique_ptr<Component>>& components() const { return _components; }

    // Adds a component. On a live object it is created at once (OnCreate, OnEnable).
    template <typename T> T* AddComponent() { return static_cast<T*>(Attach(MakeComponent<T>())); }
    Component* Attach(std::unique_ptr<Component> component);

    bool IsDestroyRequested() const { return _destroyRequested; }
    // "Level 1/Trash 1": names from the top-level object down.
    std::string Path() const;

private:
    friend class Scene;
    template <typename T> void CollectInChildren(std::vector<T*>& out) const;
    // `c` as a T, or null. A final type is told by its exact type, without the walk
    // through the class tree that dynamic_cast makes for each component it passes.
    template <typename T> static T* As(Component* c) {
        if constexpr (std::is_final_v<T>) return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else return dynamic_cast<T*>(c);
    }

    Transform* _transform = nullptr; // always the first entry of _components
    PoolVector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _destroyRequested = false;
};

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (auto* t = As<T>(c.get())) out.push_back(t);
    for (Transform* child : _transform->children()) child->gameObject().CollectInChildren(out);
}

template <typename T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }

} // namespace platform
