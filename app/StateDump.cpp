/*
 * Turns a scene into one JSON document for checks from outside, and writes it to a file. A single
 * walk over the objects fills both the features, keyed by type name, and the object list; sound
 * and haptics are added after it. The ordered JSON type keeps keys in the order they are added, so
 * the layout stays the same from dump to dump.
 */
#include "app/StateDump.h"

#include <fstream>

#include "platform/audio/AudioSystem.h"
#include "platform/content/Codecs.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

bool IsFeature(const std::string& typeName) {
    const std::string suffix = "Feature";
    // The length test has to come first: for a shorter name the unsigned subtraction would wrap
    // round. For "ItemFeature" the comparison starts at 11 - 7 = 4.
    return typeName.size() >= suffix.size() && typeName.compare(typeName.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

nlohmann::ordered_json DumpState(const platform::Scene& scene) {
    using Json = nlohmann::ordered_json;
    Json features = Json::object();
    Json objects = Json::array();
    platform::WriteContext ctx;
    for (platform::GameObject* object : scene.Objects()) {
        for (const auto& component : object->components()) {
            const platform::TypeInfo& info = component->GetTypeInfo();
            // The type name is the key, so the first component of a type is kept and later ones of
            // that type are left out.
            if (IsFeature(info.name) && !features.contains(info.name)) features[info.name] = info.write(*component, ctx);
        }
        const glm::vec3 p = object->transform().position();
        // The scale is the object's own, without its parents', unlike the position beside it.
        const glm::vec3 s = object->transform().localScale;
        Json entry{{"path", object->Path()}, {"active", object->activeInHierarchy()},
                   {"position", Json::array({p.x, p.y, p.z})}, {"scale", Json::array({s.x, s.y, s.z})}};
        // Labels tell what they read: captions and buttons are checked by their words.
        if (auto* text = object->GetComponent<platform::Text>()) entry["text"] = text->text;
        // Cameras also tell how close they look.
        if (auto* camera = object->GetComponent<platform::Camera>()) entry["orthographicSize"] = camera->orthographicSize;
        // Shares its key with the camera above; on an object that has both, the virtual camera's
        // size is the one that stays.
        if (auto* virtualCamera = object->GetComponent<platform::VirtualCamera>())
            entry["orthographicSize"] = virtualCamera->orthographicSize;
        // Lines tell where they run (the guide's arrow).
        if (const auto* line = object->GetComponent<platform::LineRenderer>()) {
            Json points = Json::array();
            for (const glm::vec3& q : line->positions) points.push_back(Json::array({q.x, q.y, q.z}));
            entry["line"] = std::move(points);
        }
        // What a drawn object looks like: the main colour of its first material.
        if (const auto* renderer = object->GetComponent<platform::Renderer>(); renderer && !renderer->materials.empty()) {
            // The test for an empty list above is needed, as front() on an empty vector is
            // undefined.
            const glm::vec4 c = renderer->materials.front().color;
            entry["color"] = Json::array({c.r, c.g, c.b, c.a});
        }
        // Physics and posing, for checks of bodies that fall or stand still (ragdolls).
        for (const auto& component : object->components()) {
            const platform::TypeInfo& info = component->GetTypeInfo();
            // Compared by exact type name, so a component whose type has another name is passed
            // over even if it derives from one of these.
            if (info.name != "Rigidbody" && info.name != "Animator" && info.name != "RagdollHandler") continue;
            Json fields = info.write(*component, ctx);
            // Set after the fields are written, so it replaces a field of the same name.
            fields["enabled"] = component->enabled();
            entry[std::string(info.name)] = std::move(fields);
        }
        objects.push_back(std::move(entry));
    }
    // Pairs that start with a string make nlohmann build an object here, not an array of arrays.
    Json dump{{"features", features}, {"objects", objects}};
    // What the player hears and feels: the listener volume and every haptic preset played.
    if (const auto* audio = scene.FindSystem<platform::AudioSystem>()) dump["audio"] = {{"listenerVolume", audio->listenerVolume()}};
    // This list is in the dump even when there is no haptics system, and is then empty; "audio" is
    // missing altogether without its system.
    Json haptics = Json::array();
    if (const auto* device = scene.FindSystem<platform::Haptics>())
        for (const auto& played : device->played())
            haptics.push_back({{"preset", std::string(platform::HapticPresetName(played.preset))}, {"time", played.time}});
    dump["haptics"] = std::move(haptics);
    return dump;
}

// The text in error is set only on failure and left alone on success.
bool WriteDump(const platform::Scene& scene, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    // Indented by two spaces; nlohmann writes a non-finite number as null, so such a value does
    // not stop the dump.
    out << DumpState(scene).dump(2) << '\n';
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace app
