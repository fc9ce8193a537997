#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace GAME::UiInitialization {

// The parts of a level-list entry that tell the player about its level: the number,
// a small picture of the room, a lock, and marks for the current and finished
// levels. On the entry template beside its LevelSeletionUiRef; filled when the list
// is built. An entry without one is left as authored.
class LevelEntryViewRef final : public platform::Component {
public:
    platform::Ref<platform::Text> NumberText;
    platform::Ref<platform::RawImage> Picture;
    std::string PicturePrefix = "room-";               // the picture of "Level 1" is "room-level-1"
    glm::vec4 LockedPictureColor{0.75f, 0.77f, 0.83f, 1.0f}; // a locked room is shown greyed
    platform::Ref<platform::GameObject> LockMark;      // shown on locked entries
    platform::Ref<platform::GameObject> CurrentMark;   // shown on the level the game continues with
    platform::Ref<platform::GameObject> DoneMark;      // shown on finished levels

    REFLECT(LevelEntryViewRef, NumberText, Picture, PicturePrefix, LockedPictureColor, LockMark, CurrentMark,
            DoneMark)
};

} // namespace GAME::UiInitialization
