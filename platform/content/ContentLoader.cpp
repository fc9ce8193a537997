#include "platform/content/ContentLoader.h"

#include "platform/content/TypeRegistry.h"

#include <fstream>
#include <sstream>

namespace platform {
namespace {

const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation",
                                   "scale", "components", "children"};

glm::vec3 ReadVec3(const Json& json, ReadContext& ctx, const char* key) {
    ReadContext::Scope scope(ctx, key);
    glm::vec3 v{0.0f};
    ReadValue(v, json, ctx);
    return v;
}

} // namespace

ContentLoader::ContentLoader(std::filesystem::path contentDir) : _dir(std::move(contentDir)) {}
ContentLoader::~ContentLoader() = default;

void ContentLoader::SetSource(const std::string& file, std::string text) { _sources[file] = std::move(text); }

Json ContentLoader::ReadJson(const std::string& file) {
    std::string text;
    if (auto it = _sources.find(file); it != _sources.end()) {
        text = it->second;
    } else {
        std::ifstream in(_dir / file, std::ios::binary);
        if (!in) throw ContentError(file, "", "cannot open " + (_dir / file).string());
        std::stringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

int ContentLoader::LayerIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i] == name) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------------
Json ContentLoader::ExpandIncludes(const Json& object, ReadContext& ctx, int depth) {
    if (!object.is_object()) ctx.Fail("expected an object");
    auto include = object.find("include");
    if (include == object.end()) return object;
    if (depth > 16) ctx.Fail("includes nested too deep (a cycle?)");
    if (!include->is_string()) {
        ReadContext::Scope scope(ctx, "include");
        ctx.Fail("expected a file name");
    }
    Json merged = ExpandIncludes(ReadJson(include->get<std::string>()), ctx, depth + 1);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "include") continue;
        if (it.key() == "components" && it->is_array()) {
            Json& base = merged["components"];
            if (!base.is_array()) base = Json::array();
            for (const Json& c : *it) {
                bool done = false;
                for (Json& b : base) {
                    if (c.is_object() && b.is_object() && b.value("type", "") == c.value("type", "")) {
                        for (auto f = c.begin(); f != c.end(); ++f) b[f.key()] = f.value();
                        done = true;
                        break;
                    }
                }
                if (!done) base.push_back(c);
            }
        } else if (it.key() == "children" && it->is_array()) {
            Json& base = merged["children"];
            if (!base.is_array()) base = Json::array();
            for (const Json& c : *it) base.push_back(c);
        } else {
            merged[it.key()] = it.value();
        }
    }
    return merged;
}

GameObject* ContentLoader::ReadObject(const Json& in, ReadContext& ctx, Transform* parent,
                                      std::vector<std::unique_ptr<GameObject>>& out) {
    const Json json = ExpandIncludes(in, ctx, 0);
    // An included prefab keeps its own meaning of ".": its references are relative to
    // the prefab's root, wherever it is included.
    const bool included = in.is_object() && in.contains("include");
    GameObject* const outerRoot = ctx.root;
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        for (const char* k : kObjectKeys) known = known || it.key() == k;
        if (!known) {
            ReadContext::Scope scope(ctx, it.key());
            ctx.Fail("unknown object key \"" + it.key() + "\"");
        }
    }

    auto owned = std::make_unique<GameObject>();
    GameObject* object = owned.get();
    out.push_back(std::move(owned));
    if (!ctx.root && !ctx.sceneRoots) ctx.root = object; // a template's root
    if (!parent && ctx.sceneRoots) ctx.sceneRoots->push_back(object);
    if (included) ctx.root = object;

    if (auto it = json.find("name"); it != json.end()) {
        ReadContext::Scope scope(ctx, "name");
        ReadValue(object->name, *it, ctx);
    }
    if (auto it = json.find("tag"); it != json.end()) {
        ReadContext::Scope scope(ctx, "tag");
        ReadValue(object->tag, *it, ctx);
    }
    if (auto it = json.find("layer"); it != json.end()) {
        ReadContext::Scope scope(ctx, "layer");
        if (it->is_string()) {
            object->layer = LayerIndex(it->get<std::string>());
            if (object->layer < 0) ctx.Fail("unknown layer \"" + it->get<std::string>() + "\"");
        } else {
            ReadValue(object->layer, *it, ctx);
            if (object->layer < 0 || object->layer > 31) ctx.Fail("a layer is 0..31");
        }
    }
    if (auto it = json.find("active"); it != json.end()) {
        ReadContext::Scope scope(ctx, "active");
        bool active = true;
        ReadValue(active, *it, ctx);
        object->SetActive(active);
    }
    Transform& t = object->transform();
    if (parent) t.SetParent(parent, false);
    if (auto it = json.find("position"); it != json.end()) t.localPosition = ReadVec3(*it, ctx, "position");
    if (auto it = json.find("rotation"); it != json.end()) t.localRotation = Transform::EulerToQuat(ReadVec3(*it, ctx, "rotation"));
    if (auto it = json.find("scale"); it != json.end()) t.localScale = ReadVec3(*it, ctx, "scale");

    if (auto it = json.find("components"); it != json.end()) {
        ReadContext::Scope scope(ctx, "components");
        if (!it->is_array()) ctx.Fail("expected an array of components");
        for (std::size_t i = 0; i < it->size(); ++i) {
            ReadContext::Scope item(ctx, std::to_string(i));
            const Json& c = (*it)[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx.Fail("a component needs a \"type\"");
            const std::string type = c["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Instance().Find(type);
            if (!info || type == "Transform") {
                ReadContext::Scope at(ctx, "type");
                ctx.Fail("unknown component type \"" + type + "\"");
            }
            std::unique_ptr<Component> component = info->create();
            info->read(*component, c, ctx);
            if (auto enabled = c.find("enabled"); enabled != c.end()) {
                ReadContext::Scope at(ctx, "enabled");
                bool on = true;
                ReadValue(on, *enabled, ctx);
                component->SetEnabled(on); // not yet in a scene: no callbacks
            }
            object->Attach(std::move(component));
        }
    }
    if (auto it = json.find("children"); it != json.end()) {
        ReadContext::Scope scope(ctx, "children");
        if (!it->is_array()) ctx.Fail("expected an array of objects");
        for (std::size_t i = 0; i < it->size(); ++i) {
            ReadContext::Scope item(ctx, std::to_string(i));
            ReadObject((*it)[i], ctx, &t, out);
        }
    }
    if (included) ctx.root = outerRoot;
    return object;
}

GameObject* ResolveObjectPath(const std::string& path, ReadContext& ctx) {
    GameObject* found = nullptr;
    if (!path.empty() && path[0] == '@') {
        found = ctx.loader->LoadTemplate(path.substr(1)).root();
    } else if (ctx.root) {
        if (path == ".") found = ctx.root;
        else if (Transform* t = ctx.root->transform().Find(path)) found = &t->gameObject();
    }
    // In a scene file, paths may also start at a top-level object (from inside an
    // included prefab too).
    if (!found && ctx.sceneRoots && !path.empty() && path[0] != '@') {
        const auto slash = path.find('/');
        const std::string top = path.substr(0, slash);
        for (GameObject* root : *ctx.sceneRoots) {
            if (root->name != top) continue;
            if (slash == std::string::npos) { found = root; break; }
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) { found = &t->gameObject(); break; }
        }
    }
    if (!found) ctx.Fail("path \"" + path + "\" resolves to nothing");
    return found;
}

void ReadLayerMask(LayerMask& mask, const Json& json, ReadContext& ctx) {
    if (json.is_number_unsigned() || json.is_number_integer()) {
        mask.value = json.get<std::uint32_t>();
        return;
    }
    if (!json.is_array()) ctx.Fail("expected a list of layer names");
    mask.value = 0;
    for (const Json& name : json) {
        if (!name.is_string()) ctx.Fail("expected a list of layer names");
        const int layer = ctx.loader ? ctx.loader->LayerIndex(name.get<std::string>()) : -1;
        if (layer < 0) ctx.Fail("unknown layer \"" + name.get<std::string>() + "\"");
        mask.value |= 1u << layer;
    }
}

// ---------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------
Template& ContentLoader::LoadTemplate(const std::string& file) {
    if (auto it = _templates.find(file); it != _templates.end()) return *it->second;
    const Json json = ReadJson(file);
    auto tmpl = std::make_unique<Template>();
    tmpl->source = file;
    std::vector<std::function<void()>> deferred;
    ReadContext ctx;
    ctx.loader = this;
    ctx.file = file;
    ctx.deferred = &deferred;
    ReadObject(json, ctx, nullptr, tmpl->objects);
    // In the cache before its references resolve, so templates may name each other.
    Template& result = *tmpl;
    _templates[file] = std::move(tmpl);
    try {
        for (std::size_t i = 0; i < deferred.size(); ++i) deferred[i]();
    } catch (...) {
        _templates.erase(file);
        throw;
    }
    return result;
}

void ContentLoader::LoadScene(Scene& scene, const std::string& file) {
    const Json json = ReadJson(file);
    ReadContext ctx;
    ctx.loader = this;
    ctx.file = file;
    if (!json.is_object()) ctx.Fail("a scene file is an object with \"layers\" and \"objects\"");
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "layers" && it.key() != "objects") {
            ReadContext::Scope scope(ctx, it.key());
            ctx.Fail("unknown scene key \"" + it.key() + "\"");
        }
    }
    if (auto it = json.find("layers"); it != json.end()) {
        ReadContext::Scope scope(ctx, "layers");
        std::vector<std::string> layers;
        ReadValue(layers, *it, ctx);
        if (layers.size() > 32) ctx.Fail("at most 32 layers");
        _layers = layers;
    }
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    std::vector<std::function<void()>> deferred;
    ctx.sceneRoots = &roots;
    ctx.deferred = &deferred;
    if (auto it = json.find("objects"); it != json.end()) {
        ReadContext::Scope scope(ctx, "objects");
        if (!it->is_array()) ctx.Fail("expected an array of objects");
        for (std::size_t i = 0; i < it->size(); ++i) {
            ReadContext::Scope item(ctx, std::to_string(i));
            ReadObject((*it)[i], ctx, nullptr, objects);
        }
    }
    for (std::size_t i = 0; i < deferred.size(); ++i) deferred[i]();
    scene.Adopt(std::move(objects));
}

} // namespace platform
