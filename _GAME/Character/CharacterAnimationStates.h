#pragma once

#include "platform/core/Reflect.h"

namespace GAME::Character {

// A value's name is the name of a bool parameter of the character's animation
// controller. Idle is never set: every spawn makes a fresh character in its default state.
enum class CharacterAnimationStates { Idle = 0, Victory = 1, Stage2 = 2 };
REFLECT_ENUM(CharacterAnimationStates, Idle, Victory, Stage2)

} // namespace GAME::Character
