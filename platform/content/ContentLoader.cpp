/*
 * Builds trees of GameObjects with their components from JSON scene and template files. LoadScene
 * and LoadTemplate each hold a Loading guard, parse through ReadJson, then recurse through
 * ReadObject, which picks ReadIncluded or ReadPlain; both of these end in ReadKeys, which fills in
 * the object and recurses into its children. New objects go into one flat owning list, while the
 * tree shape lives in their transforms. A shared ReadContext carries the file and pointer for
 * error messages, the root for references and the include stack. Order matters: the whole tree is
 * read first, then the deferred work runs, then required fields are checked, and only then does a
 * scene adopt the objects.
 */
#include "platform/content/ContentLoader.h"

#include "platform/content/TypeRegistry.h"

#include "platform/content/JsonText.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// "include" is missing on purpose: ReadKeys accepts it only when it applies an include's
// overrides.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation",
                                   "scale", "components", "children"};

// The vector starts from zero and not from the object's current value, so an override of a
// prefab's position never picks up single axes from the prefab. The scope makes a fault raised
// while reading point at the key, such as "/objects/0/position".
glm::vec3 ReadVec3(const Json& json, ReadContext& ctx, const char* key) {
    ReadContext::Scope scope(ctx, key);
    glm::vec3 v{0.0f};
    ReadValue(v, json, ctx);
    return v;
}

} // namespace

ContentLoader::ContentLoader(std::filesystem::path contentDir) : _dir(std::move(contentDir)) {}
ContentLoader::~ContentLoader() = default;

// Sources are looked up by the exact string, so text stored as "a.json" is not found under
// "./a.json". A second call for the same name replaces the text, but a template already in the
// cache is not read again.
void ContentLoader::SetSource(const std::string& file, std::string text) { _sources[file] = std::move(text); }

// Content names files relative to the content folder; one that is absolute or climbs
// out of it ("../", a symlink that leads elsewhere) is refused, so content cannot make
// the game read other files.
std::string ContentLoader::CheckedPath(const std::string& file, bool onDisk) const {
    const std::filesystem::path name(file);
    // has_root_path also catches a Windows drive without a slash, such as "C:x.json", which
    // is_absolute would let through.
    if (file.empty() || name.has_root_path()) return "a content path is relative to the content folder";
    // Normalising first lets harmless detours pass: "a/../b.json" becomes "b.json", while
    // "a/../../b.json" becomes "../b.json" and is refused by its first part.
    const std::filesystem::path normal = name.lexically_normal();
    if (normal.empty() || *normal.begin() == "..") return "a content path stays inside the content folder";
    // Text given through SetSource has no place on disk, so the check of the name alone is enough
    // for it.
    if (!onDisk) return "";
    // Verdicts are remembered only during a load, because links and folders on disk may change
    // between loads.
    const bool loading = _loads > 0;
    if (loading) {
        if (auto known = _checked.find(normal.string()); known != _checked.end()) return known->second;
    }
    std::error_code ec;
    std::filesystem::path root;
    if (loading && _realRoot) {
        root = *_realRoot;
    } else {
        root = std::filesystem::weakly_canonical(_dir, ec);
        if (loading && !ec) _realRoot = root;
    }
    // Links are followed for the part of the path that exists. A missing file can therefore pass
    // here; for JSON files, ReadJson reports it when the open fails.
    const std::filesystem::path real = std::filesystem::weakly_canonical(_dir / normal, ec);
    std::string verdict;
    if (!ec) {
        // The path from the root to the file shows whether it lies inside: for root "/c",
        // "/c/p/x.json" gives "p/x.json", while "/d/x.json" gives "../d/x.json". An empty result
        // means no relative path exists, for example across drives.
        const auto rel = real.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") verdict = "a content path stays inside the content folder";
    }
    if (loading) _checked.emplace(normal.string(), verdict);
    return verdict;
}

// The returned reference points into _parsed, so it is good only until the outermost Loading ends.
// Callers keep using it while nested includes and templates add further entries.
const Json& ContentLoader::ReadJson(const std::string& file) {
    if (auto parsed = _parsed.find(file); parsed != _parsed.end()) return parsed->second;
    std::string text;
    const auto source = _sources.find(file);
    // A source set in memory wins over a file of the same name on disk, and the disk part of the
    // check is skipped for it.
    if (const std::string bad = CheckedPath(file, source == _sources.end()); !bad.empty())
        throw ContentError(file, "", bad);
    if (source != _sources.end()) {
        text = source->second;
    } else {
        std::ifstream in(_dir / file, std::ios::binary);
        if (!in) throw ContentError(file, "", "cannot open " + (_dir / file).string());
        std::stringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    std::string error;
    std::optional<Json> json = JsonText::Parse(text, error);
    if (!json) throw ContentError(file, "", error);
    // Only loads read files (every caller is under a Loading): the entry goes when the load ends.
    return _parsed.insert_or_assign(file, std::move(*json)).first->second;
}

// With duplicate names the first index wins. Results depend on the list in force at the time: it
// starts as just "Default" and is replaced by a scene that has "layers".
int ContentLoader::LayerIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i] == name) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------------
GameObject* ContentLoader::ReadObject(const Json& json, ReadContext& ctx, Transform* parent,
                                      std::vector<std::unique_ptr<GameObject>>& out) {
    if (!json.is_object()) ctx.Fail("expected an object");
    // The count covers nesting across includes, since they share the context: the 64th level is
    // read, the 65th fails. It is not wound back on a throw, which is fine because the context is
    // dropped with the failed load. A template loaded through "@" starts again from zero with its
    // own context.
    if (++ctx.objectDepth > kMaxObjectDepth) ctx.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth));
    GameObject* object = json.contains("include") ? ReadIncluded(json, ctx, parent, out)
                                                  : ReadPlain(json, ctx, parent, out, false);
    --ctx.objectDepth;
    return object;
}

// {"include": file, ...overrides}: the prefab is read as it stands in its own file (so
// its faults name that file), then the overrides are applied from the including one.
// Both resolve paths against the prefab's root.
GameObject* ContentLoader::ReadIncluded(const Json& json, ReadContext& ctx, Transform* parent,
                                        std::vector<std::unique_ptr<GameObject>>& out) {
    std::string file;
    {
        ReadContext::Scope scope(ctx, "include");
        const Json& include = json["include"];
        if (!include.is_string()) ctx.Fail("expected a file name");
        file = include.get<std::string>();
        // The stack holds the file being loaded plus the includes open around this value. Entries
        // are popped once read, so two siblings may include the same prefab, but a.json including
        // b.json including a.json fails.
        for (const std::string& open : ctx.includes)
            if (open == file) ctx.Fail("\"" + file + "\" includes itself");
        // The loaded file itself takes the first of the 16 places, so 15 includes can be open
        // inside each other and the next one fails.
        if (ctx.includes.size() >= kMaxIncludeDepth) ctx.Fail("includes nested too deep");
    }
    const Json& prefab = ReadJson(file);
    // Saved before the prefab is read, because ReadPlain moves ctx.root to the prefab's root.
    GameObject* const outerRoot = ctx.root;
    GameObject* object = nullptr;
    {
        const std::string outerFile = ctx.file, outerPointer = ctx.pointer;
        ctx.file = file;
        ctx.pointer.clear();
        ctx.includes.push_back(file);
        if (!prefab.is_object()) ctx.Fail("expected an object");
        // A prefab that is itself an include is followed directly, without passing ReadObject, so
        // such chains are bounded by the include limit and not by the object depth.
        object = prefab.contains("include") ? ReadIncluded(prefab, ctx, parent, out)
                                            : ReadPlain(prefab, ctx, parent, out, true);
        ctx.includes.pop_back();
        ctx.file = outerFile;
        ctx.pointer = outerPointer;
    }
    // Set here explicitly because the two branches above leave different roots behind: ReadPlain
    // leaves the prefab's object, while a nested ReadIncluded has already put the outer root back.
    ctx.root = object;
    ReadKeys(json, *object, ctx, out, true);
    ctx.root = outerRoot;
    return object;
}

// The object enters `out` before its keys are read, so a parent always precedes its children
// there, and a throw midway leaves it owned. The raw pointer stays good when `out` grows, since
// only the unique_ptrs move.
GameObject* ContentLoader::ReadPlain(const Json& json, ReadContext& ctx, Transform* parent,
                                     std::vector<std::unique_ptr<GameObject>>& out, bool prefabRoot) {
    auto owned = std::make_unique<GameObject>();
    GameObject* object = owned.get();
    out.push_back(std::move(owned));
    // In a scene the root stays null outside prefabs, which sends ResolveObjectPath on to the
    // top-level objects.
    if (!ctx.root && !ctx.sceneRoots) ctx.root = object; // a template's root
    if (!parent && ctx.sceneRoots) ctx.sceneRoots->push_back(object);
    // An included prefab keeps its own meaning of ".": its references are relative to
    // the prefab's root, wherever it is included. The includer restores the outer root.
    if (prefabRoot) ctx.root = object;
    if (parent) object->transform().SetParent(parent, false);
    ReadKeys(json, *object, ctx, out, false);
    return object;
}

// The keys of one object. `merge`: an include's overrides, whose components merge
// field by field into the first of the same type.
void ContentLoader::ReadKeys(const Json& json, GameObject& object, ReadContext& ctx,
                             std::vector<std::unique_ptr<GameObject>>& out, bool merge) {
    // All keys are checked before any is applied, so a misspelt key is an error and not a silently
    // ignored setting.
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = merge && it.key() == "include";
        for (const char* k : kObjectKeys) known = known || it.key() == k;
        if (!known) {
            ReadContext::Scope scope(ctx, it.key());
            ctx.Fail("unknown object key \"" + it.key() + "\"");
        }
    }

    // From here on a key acts only when present. In a merge an absent key therefore leaves the
    // prefab's value alone.
    if (auto it = json.find("name"); it != json.end()) {
        ReadContext::Scope scope(ctx, "name");
        ReadValue(object.name, *it, ctx);
    }
    if (auto it = json.find("tag"); it != json.end()) {
        ReadContext::Scope scope(ctx, "tag");
        ReadValue(object.tag, *it, ctx);
    }
    if (auto it = json.find("layer"); it != json.end()) {
        ReadContext::Scope scope(ctx, "layer");
        // A name must be in the current layer list, whereas a number needs only to be in range:
        // with just "Default" defined, 5 is accepted and "Water" fails.
        if (it->is_string()) {
            object.layer = LayerIndex(it->get<std::string>());
            if (object.layer < 0) ctx.Fail("unknown layer \"" + it->get<std::string>() + "\"");
        } else {
            ReadValue(object.layer, *it, ctx);
            if (object.layer < 0 || object.layer > 31) ctx.Fail("a layer is 0..31");
        }
    }
    if (auto it = json.find("active"); it != json.end()) {
        ReadContext::Scope scope(ctx, "active");
        bool active = true;
        ReadValue(active, *it, ctx);
        object.SetActive(active);
    }
    Transform& t = object.transform();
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
            // Transform is refused here because the object already has one, set through position,
            // rotation and scale above.
            if (!info || type == "Transform") {
                ReadContext::Scope at(ctx, "type");
                ctx.Fail("unknown component type \"" + type + "\"");
            }
            Component* component = nullptr;
            // Types are matched by the address of their TypeInfo. Two override entries of a type
            // the prefab has both land on its first component of that type; a plain object instead
            // gets a new component for each entry.
            if (merge) {
                for (const auto& existing : object.components())
                    if (&existing->GetTypeInfo() == info) { component = existing.get(); break; }
            }
            std::unique_ptr<Component> created;
            if (!component) {
                created = info->create();
                component = created.get();
            }
            info->read(*component, c, ctx);
            // These fields hold file paths, so they are held to the content folder as soon as they
            // are read. The disk check runs even when texts were supplied through SetSource.
            for (const std::string& field : info->contentPathFields) {
                auto path = c.find(field);
                if (path == c.end() || !path->is_string()) continue; // absent, or already refused by the read
                ReadContext::Scope at(ctx, field);
                if (const std::string bad = CheckedPath(path->get<std::string>(), true); !bad.empty()) ctx.Fail(bad);
            }
            if (auto enabled = c.find("enabled"); enabled != c.end()) {
                ReadContext::Scope at(ctx, "enabled");
                bool on = true;
                ReadValue(on, *enabled, ctx);
                component->SetEnabled(on); // not yet in a scene: no callbacks
            }
            // A merged component keeps the content source of the prefab that created it; only the
            // `placed` entry below moves to the override.
            if (created) {
                created->SetContentSource(ctx.file + ": " + ctx.pointer);
                object.Attach(std::move(created));
            }
            // One entry is kept per component, naming its last writer. A component from
            // "prefabs/x.json" at "/components/0" that a scene overrides is then listed under the
            // scene file, at a pointer such as "/objects/3/components/0".
            if (ctx.placed) {
                auto at = std::find_if(ctx.placed->begin(), ctx.placed->end(),
                                       [&](const ReadContext::Placed& p) { return p.component == component; });
                if (at == ctx.placed->end()) ctx.placed->push_back({component, ctx.file, ctx.pointer});
                else *at = {component, ctx.file, ctx.pointer};
            }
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
}

// Lookup order: "@file" gives a template's root, then the path is tried under ctx.root, then from
// the scene's top-level objects. A match inside the prefab thus hides a top-level object of the
// same name. A path that finds nothing is an error, so the result is never null.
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
        // Splits at the first slash: "ROOT/Camera" looks for a top-level "ROOT", then for "Camera"
        // below it. If several roots share the name, the search moves on until one of them
        // contains the rest.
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

// Takes either the raw bits as a number or a list of layer names. With layers "Default" and
// "Water", the list ["Water"] gives 2, both names give 3, and an empty list gives 0.
void ReadLayerMask(LayerMask& mask, const Json& json, ReadContext& ctx) {
    if (json.is_number_integer()) {
        // A negative number is an integer but not unsigned, so -1 reaches the Fail below, as does
        // 4294967296.
        if (json.is_number_unsigned() && json.get<unsigned long long>() <= 0xFFFFFFFFull) {
            mask.value = json.get<std::uint32_t>();
            return;
        }
        ctx.Fail("a layer mask is 0..4294967295");
    }
    if (!json.is_array()) ctx.Fail("expected a list of layer names");
    mask.value = 0;
    for (const Json& name : json) {
        if (!name.is_string()) ctx.Fail("expected a list of layer names");
        // Without a loader there is no layer list, so names are refused while numbers still work.
        const int layer = ctx.loader ? ctx.loader->LayerIndex(name.get<std::string>()) : -1;
        if (layer < 0) ctx.Fail("unknown layer \"" + name.get<std::string>() + "\"");
        // The shift stays below 32 because LoadScene refuses more than 32 layer names.
        mask.value |= 1u << layer;
    }
}

// References that logics cannot do without, checked once all have resolved: a null or
// missing one names the place that last wrote the component.
void ContentLoader::CheckRequiredFields(const std::vector<ReadContext::Placed>& placed) {
    // Each component is written back to JSON and its required fields are looked up there, so the
    // test sees the component's state and not the text it came from. Run before the deferred work,
    // it would report references that are merely still waiting.
    for (const ReadContext::Placed& p : placed) {
        const TypeInfo& info = p.component->GetTypeInfo();
        if (info.requiredFields.empty()) continue;
        WriteContext write;
        const Json fields = info.write(*p.component, write);
        for (const std::string& field : info.requiredFields) {
            auto it = fields.find(field);
            if (it != fields.end() && !it->is_null()) continue;
            throw ContentError(p.file, p.pointer + "/" + field, info.name + " cannot work without its " + field);
        }
    }
}

// ---------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------
Template& ContentLoader::LoadTemplate(const std::string& file) {
    if (auto it = _templates.find(file); it != _templates.end()) return *it->second;
    const Loading loading(*this);
    const Json& json = ReadJson(file);
    auto tmpl = std::make_unique<Template>();
    tmpl->source = file;
    // A template has its own context and deferred list, so a load started from inside a scene
    // finishes its references before returning, apart from templates already in progress further
    // up the call chain.
    std::vector<std::function<void()>> deferred;
    ReadContext ctx;
    ctx.loader = this;
    ctx.file = file;
    ctx.deferred = &deferred;
    // The file counts as open from the start, so a template that includes itself is caught.
    ctx.includes.push_back(file);
    std::vector<ReadContext::Placed> placed;
    ctx.placed = &placed;
    ReadObject(json, ctx, nullptr, tmpl->objects);
    // In the cache before its references resolve, so templates may name each other.
    Template& result = *tmpl;
    _templates[file] = std::move(tmpl);
    try {
        for (std::size_t i = 0; i < deferred.size(); ++i) deferred[i]();
        CheckRequiredFields(placed);
    } catch (...) {
        _templates.erase(file);
        throw;
    }
    return result;
}

void ContentLoader::LoadScene(Scene& scene, const std::string& file) {
    const Loading loading(*this);
    const Json& json = ReadJson(file);
    ReadContext ctx;
    ctx.loader = this;
    ctx.file = file;
    ctx.includes.push_back(file);
    if (!json.is_object()) ctx.Fail("a scene file is an object with \"layers\" and \"objects\"");
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "layers" && it.key() != "objects") {
            ReadContext::Scope scope(ctx, it.key());
            ctx.Fail("unknown scene key \"" + it.key() + "\"");
        }
    }
    // Layers are taken before objects whatever their order in the file, since layer names and
    // masks in objects are looked up in this list. A scene without "layers" keeps the list already
    // in force.
    if (auto it = json.find("layers"); it != json.end()) {
        ReadContext::Scope scope(ctx, "layers");
        std::vector<std::string> layers;
        ReadValue(layers, *it, ctx);
        if (layers.size() > 32) ctx.Fail("at most 32 layers");
        _layers = layers;
    }
    // The new objects belong to this local list until the end, so a throw anywhere before Adopt
    // destroys them.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    std::vector<std::function<void()>> deferred;
    std::vector<ReadContext::Placed> placed;
    // With sceneRoots set and root left null, paths in the scene file start at top-level objects.
    ctx.sceneRoots = &roots;
    ctx.deferred = &deferred;
    ctx.placed = &placed;
    if (auto it = json.find("objects"); it != json.end()) {
        ReadContext::Scope scope(ctx, "objects");
        if (!it->is_array()) ctx.Fail("expected an array of objects");
        for (std::size_t i = 0; i < it->size(); ++i) {
            ReadContext::Scope item(ctx, std::to_string(i));
            ReadObject((*it)[i], ctx, nullptr, objects);
        }
    }
    // Runs after every object is read, so a reference may name an object that comes later in the
    // file. Templates loaded from here share the files this load has already parsed.
    for (std::size_t i = 0; i < deferred.size(); ++i) deferred[i]();
    CheckRequiredFields(placed);
    scene.Adopt(std::move(objects));
}

} // namespace platform
