#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/Codecs.h"
#include "platform/core/Scene.h"

namespace platform {

// Reads the scene file and the templates it names from a content folder.
//
// Scene file: {"layers": [names, index = layer], "objects": [object, ...]}.
// Template file: one object. An object:
//   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//    "components": [{"type": "...", "enabled": bool, field: value, ...}], "children": [object, ...]}
// or {"include": "prefabs/x.json", ...overrides}: the prefab's object with the given
// keys replaced, components of the same type merged field by field, other
// components and children appended.
// References are object paths relative to the template root (".", "Rim/Inner"); inside
// an included prefab, relative to the prefab's root; in the scene file also from a
// top-level object ("ROOT/Camera"). "@file.json" names
// a template; "path#suffix" selects a part of an object (a material index).
class ContentLoader {
public:
    explicit ContentLoader(std::filesystem::path contentDir);
    ~ContentLoader();

    // Files given here are read instead of the disk (tests).
    void SetSource(const std::string& file, std::string text);

    // Loads the scene file into `scene`; throws ContentError on bad content, and
    // then nothing has entered the scene.
    void LoadScene(Scene& scene, const std::string& file = "scene.json");
    // A template by file name, loaded once and kept for the loader's lifetime.
    Template& LoadTemplate(const std::string& file);

    int LayerIndex(const std::string& name) const; // -1 if unknown
    const std::vector<std::string>& LayerNames() const { return _layers; }
    const std::filesystem::path& Directory() const { return _dir; }

private:
    friend GameObject* ResolveObjectPath(const std::string& path, ReadContext& ctx);
    // Hostile content must end in a content error, never in a deep recursion.
    static constexpr int kMaxObjectDepth = 64;
    static constexpr std::size_t kMaxIncludeDepth = 16;

    std::string CheckedPath(const std::string& file, bool onDisk) const; // empty when the path is fine
    // The file parsed; a file included many times (a prefab in every room) is read
    // and parsed once per load (see Loading).
    const Json& ReadJson(const std::string& file);
    // Keeps the parsed files and the checked paths while a load (scene or template,
    // however nested) runs, and lets them go when the outermost one ends: the objects
    // are built by then, and a later load sees the folder as it is then.
    class Loading {
    public:
        explicit Loading(ContentLoader& loader) : _loader(loader) { ++_loader._loads; }
        ~Loading() {
            if (--_loader._loads > 0) return;
            _loader._parsed.clear();
            _loader._realRoot.reset();
            _loader._checked.clear();
        }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        ContentLoader& _loader;
    };
    GameObject* ReadObject(const Json& json, ReadContext& ctx, Transform* parent,
                           std::vector<std::unique_ptr<GameObject>>& out);
    GameObject* ReadIncluded(const Json& json, ReadContext& ctx, Transform* parent,
                             std::vector<std::unique_ptr<GameObject>>& out);
    GameObject* ReadPlain(const Json& json, ReadContext& ctx, Transform* parent,
                          std::vector<std::unique_ptr<GameObject>>& out, bool prefabRoot);
    static void CheckRequiredFields(const std::vector<ReadContext::Placed>& placed);
    void ReadKeys(const Json& json, GameObject& object, ReadContext& ctx,
                  std::vector<std::unique_ptr<GameObject>>& out, bool merge);

    std::filesystem::path _dir;
    std::map<std::string, std::string> _sources;
    std::unordered_map<std::string, Json> _parsed; // during a load; nodes stay put, so references hold
    int _loads = 0;
    // During a load, the content folder resolved and each checked file's verdict:
    // resolving walks every part of a path through the file system.
    mutable std::optional<std::filesystem::path> _realRoot;
    mutable std::unordered_map<std::string, std::string> _checked;
    std::map<std::string, std::unique_ptr<Template>> _templates;
    std::vector<std::string> _layers{"Default"};
};

} // namespace platform
