#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace GAME::ChangeMaterialUi {

// Root of a choice template of an overlay button: a new material or a new model for
// the button's object, optionally moving the character or the final camera focus.
class SelectMaterialRef final : public platform::Component {
public:
    bool IsModel = false;                  // replaces the object by Model; otherwise applies Material
    bool IsSelected = false;               // the applied choice of its button
    bool IsCharacterPosChange = false;     // applying it teleports the character to CharacterPosChange
    bool IsChangeLevelEndFocusPos = false; // applying it sets the level's FocusEndPos to LevelEndFocusPos
    platform::Ref<platform::GameObject> Model;       // template of the replacement model
    platform::Ref<platform::Material> Material;      // for the object's mesh renderer ("path#index")
    platform::Ref<platform::Button> SelectButton;    // declared; the entry gets a button of its own when made
    platform::Ref<platform::Image> SelectedImg;      // shown while selected
    platform::Ref<platform::Text> SelectText;        // shown while not selected
    glm::vec3 CharacterPosChange{0.0f};    // local position for the character teleport
    glm::vec3 LevelEndFocusPos{0.0f};      // new close-up position of the current level

    REFLECT(SelectMaterialRef, IsModel, IsSelected, IsCharacterPosChange, IsChangeLevelEndFocusPos, Model, Material,
            SelectButton, SelectedImg, SelectText, CharacterPosChange, LevelEndFocusPos)
};

} // namespace GAME::ChangeMaterialUi
