#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Canvas.h"

namespace GAME::Guide {

// The first level's tutorial: arrow line and hands.
class GuideFeature final : public platform::Component {
public:
    platform::Ref<platform::Canvas> Cnv;                         // canvas the first-stage hand is placed under
    platform::Ref<platform::GameObject> ScrollBarHandImg;        // template of every hand
    platform::Ref<platform::LineRenderer> ArrowGuideLineRenderer; // template; 5 positions, scrolling texture
    platform::Ref<platform::LineRenderer> HandGuidLineRenderer;  // template of the second line of the first step
    float ArrowGuideLineSpeed = 1.0f;                            // arrow texture scroll, texture units per second
    float HandGuidLineSpeed = 0.2f;                              // nothing reads it

    platform::Slot<> GuideStage1StartAction;
    platform::Slot<> GuidState1HandMovementDestroyEvent;
    platform::Slot<platform::Ref<platform::Transform>> GuidPaintAction;         // overlay button
    platform::Slot<> GuidDestroyHandOnPaintEvent;
    platform::Slot<platform::Ref<platform::Transform>> GuidScrollBarStartEvent; // bar entry
    platform::Slot<> GuidScrollBarEndEvent;

    REFLECT(GuideFeature, Cnv, ScrollBarHandImg, ArrowGuideLineRenderer, HandGuidLineRenderer, ArrowGuideLineSpeed,
            HandGuidLineSpeed, GuideStage1StartAction, GuidState1HandMovementDestroyEvent, GuidPaintAction,
            GuidDestroyHandOnPaintEvent, GuidScrollBarStartEvent, GuidScrollBarEndEvent)
};

} // namespace GAME::Guide
