#pragma once

#include <memory>
#include <string>

namespace platform {

// Shared by an object and every Ref to it. The object nulls `target` when it is
// destroyed, which is how a Ref learns that its target is gone without owning it.
struct LifeToken {
    class Object* target = nullptr;
};

// Base of everything a Ref can point at: game objects, components, materials.
class Object {
public:
    Object() : _token(std::make_shared<LifeToken>(LifeToken{this})) {}
    // A copy is a new object with its own identity; only the name is copied.
    Object(const Object& other) : name(other.name), _token(std::make_shared<LifeToken>(LifeToken{this})) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _token->target = nullptr; }

    std::string name;

    const std::shared_ptr<LifeToken>& Token() const { return _token; }
    bool IsAlive() const { return _token->target != nullptr; }
    // Called by the scene when the object is really removed; every Ref turns false.
    void MarkDead() { _token->target = nullptr; }

private:
    std::shared_ptr<LifeToken> _token;
};

} // namespace platform
