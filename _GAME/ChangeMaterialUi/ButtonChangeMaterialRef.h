#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "_GAME/ChangeMaterialUi/SelectMaterialRef.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace GAME::ChangeMaterialUi {

// Root of an overlay button template of the material stage.
class ButtonChangeMaterialRef final : public platform::Component {
public:
    bool IsChanged = false;                             // one of its choices has been applied
    platform::Ref<platform::Button> Button;             // the clickable part
    glm::vec3 ButtonVectorOffset{0.0f, 3.0f, 0.0f};     // canvas world units from its object's projected position
    platform::Ref<platform::Image> MaterialSelectedIcon; // shown once the button is used
    platform::Ref<platform::Image> DefaultIcon;          // shown until then
    platform::Ref<platform::RectTransform> RectTransform; // its own rectangle, set when the button is made
    std::vector<platform::Ref<SelectMaterialRef>> ChangeMaterialItemRefs;             // choice templates (authored)
    std::vector<platform::Ref<SelectMaterialRef>> ChangeMaterialItemRefsInstansiated; // entries made, template order
    platform::Ref<platform::GameObject> TargetChangebleObj; // the object it changes; the new model after a model choice

    REFLECT(ButtonChangeMaterialRef, IsChanged, Button, ButtonVectorOffset, MaterialSelectedIcon, DefaultIcon,
            RectTransform, ChangeMaterialItemRefs, ChangeMaterialItemRefsInstansiated, TargetChangebleObj)
};

} // namespace GAME::ChangeMaterialUi
