/*
 * Bool parameters found by a linear search on name, where the first match wins.
 */
#include "platform/render/Animator.h"

namespace platform {

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& p : parameters)
        if (p.name == name) { p.value = value; return; }
    parameters.push_back({name, value});
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return p.value;
    // An unknown name reads as false without being added.
    return false;
}

} // namespace platform
