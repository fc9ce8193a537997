/*
 * Connects a component to its GameObject and, through that, to the Scene. Type searches and
 * routines go through scene() and so need a component on a live object. SetEnabled and
 * IsActiveAndEnabled also work without a scene.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/RequireError.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace platform {

Transform& Component::transform() const { return _gameObject->transform(); }

Scene& Component::scene() const {
    assert(_gameObject && _gameObject->scene() && "component of a template has no scene");
    return *_gameObject->scene();
}

const std::string& Component::contentSource() const {
    static const std::string none;
    return _contentSource ? *_contentSource : none;
}

void Component::SetContentSource(std::string source) {
    // Makes a new string instead of changing the shared one, so copies of this component keep
    // their source.
    _contentSource = source.empty() ? nullptr : std::make_shared<const std::string>(std::move(source));
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    // Set before the scene is called, so that IsActiveAndEnabled already gives the new answer
    // there.
    _enabled = value;
    if (_gameObject && _gameObject->scene()) _gameObject->scene()->RefreshActivation(*this);
}

void Component::FailRequire(std::string_view type) const {
    // Content-made logics name the file and place that declared them, like any content error.
    const std::string where = contentSource().empty() ? "" : contentSource() + ": ";
    // With a source the text begins like "scene/StoreFeature.json: /components/1: ", then names
    // this type and the object's path.
    throw RequireError(where + GetTypeInfo().name + " on \"" + gameObject().Path() + "\" requires a " + std::string(type) +
                       " in the scene, and there is none");
}

Component* Component::FindOfType(std::type_index type) const { return scene().FindComponentOfType(type); }

void Component::StartRoutine(Routine routine) { scene().routines.Start(*this, std::move(routine)); }

void Component::StopAllRoutines() { scene().routines.StopAll(*this); }

} // namespace platform
