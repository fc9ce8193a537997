#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// A horizontal scroll container; drags can be handed to it by other handlers.
class ScrollView final : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    float horizontalNormalizedPosition = 0.0f;
    bool interactable = true;
    REFLECT(ScrollView, content, viewport, horizontal, vertical, horizontalNormalizedPosition, interactable)
};

} // namespace platform
