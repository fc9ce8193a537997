#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"

namespace platform {

class Component;
class ContentLoader;
class GameObject;

// Where the loader is while it reads one value: the file, the JSON pointer of the
// value, and the tree whose paths references are resolved against.
class ReadContext {
public:
    ContentLoader* loader = nullptr;
    std::string file;
    std::string pointer;
    // Root that "." and relative paths name; null for a scene file, where paths
    // start at a top-level object.
    GameObject* root = nullptr;
    std::vector<GameObject*>* sceneRoots = nullptr;
    // References are resolved once the whole tree exists.
    std::vector<std::function<void()>>* deferred = nullptr;
    // Content rejects keys a record does not have; stored records ignore them, since
    // texts outlive the code that wrote them.
    bool strictKeys = true;
    // Prefab files being included around the value (cycles are errors) and how deep
    // objects nest across them.
    std::vector<std::string> includes;
    int objectDepth = 0;
    // Where each component read so far was last written, for checks once references
    // have resolved.
    struct Placed {
        Component* component;
        std::string file, pointer;
    };
    std::vector<Placed>* placed = nullptr;

    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(file, pointer, message); }

    // Moves the pointer into a key or an index for the life of the guard.
    class Scope {
    public:
        Scope(ReadContext& ctx, const std::string& part) : _ctx(ctx), _saved(ctx.pointer) {
            ctx.pointer += "/" + part;
        }
        ~Scope() { _ctx.pointer = _saved; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _ctx;
        std::string _saved;
    };
};

// Writing state out (--dump, stored records).
class WriteContext {
public:
    bool namesOnly = true; // references as the referenced object's name
};

} // namespace platform
