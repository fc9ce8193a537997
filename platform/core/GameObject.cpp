/*
 * Builds a GameObject around its Transform and keeps its components. Parent links between
 * Transforms form the tree that activeInHierarchy and Path climb. Changes reach the scene only
 * while _scene is set, so a template just stores them.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(std::string objectName) : GameObject(std::move(objectName), 1) {}

GameObject::GameObject(std::string objectName, std::size_t componentCount) {
    name = std::move(objectName);
    // A count of 0 still leaves room for the Transform.
    _components.reserve(componentCount < 1 ? 1 : componentCount);
    auto transform = MakeComponent<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

// Reverse order makes the Transform, the first entry, die last.
GameObject::~GameObject() {
    // Components die before the object; their Refs turn false with them.
    for (auto it = _components.rbegin(); it != _components.rend(); ++it) it->reset();
}

bool GameObject::activeInHierarchy() const {
    // Starts at the object itself, so one inactive object hides its whole subtree.
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (_scene) _scene->RefreshActivation(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component* raw = component.get();
    _components.push_back(std::move(component));
    // Registered after it is stored, so that OnCreate can already find it with GetComponent.
    if (_scene) _scene->RegisterComponent(*raw);
    return raw;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = _transform->parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

} // namespace platform
