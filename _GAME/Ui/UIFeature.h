#pragma once

#include "_GAME/Ui/GameplayViewRef.h"
#include "_GAME/Ui/SimpleTextRef.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/ui/Canvas.h"

namespace GAME::Ui {

// The gameplay HUD: buttons, level caption, drag hint and the three stage captions.
class UIFeature final : public platform::Component {
public:
    // The buttons logic's one-time flag. Declared here under this name; it is not
    // the camera's record.
    struct CameraData {
        bool initialized = false; // the gameplay buttons are bound

        REFLECT(CameraData, initialized)
    };

    platform::Ref<GameplayViewRef> reference;
    CameraData data;
    platform::Ref<platform::Canvas> UiCanvas;  // the HUD canvas; the material-stage overlay buttons sit on it
    platform::Ref<SimpleTextRef> LevelNameText;
    platform::Ref<SimpleTextRef> DragToStartText; // shown from scene start until the first camera pan

    platform::Slot<> ShowStartTextEvent;
    platform::Slot<> HideStartTextEvent;
    platform::Slot<> SetCurrentLevelNameEvent;
    platform::Slot<> HideDragAndDropTextEvent;

    float ChangeStageDelay = 0.0f; // authored, seconds: wait before a stage caption is shown
    float GuideScaleTime = 0.0f;   // authored, seconds: a caption's grow and shrink tweens
    platform::Ref<platform::GameObject> FirstStageGO;  // clean-up stage caption
    platform::Ref<platform::GameObject> SecondStageGO; // material stage caption
    platform::Ref<platform::GameObject> ThirdStageGO;  // item-bar stage caption

    platform::Slot<> SetFirstStageGuideEvent;
    platform::Slot<> SetSecondStageGuideEvent;
    platform::Slot<> SetThirdStageGuideEvent;

    REFLECT(UIFeature, reference, data, UiCanvas, LevelNameText, DragToStartText, ShowStartTextEvent,
            HideStartTextEvent, SetCurrentLevelNameEvent, HideDragAndDropTextEvent, ChangeStageDelay, GuideScaleTime,
            FirstStageGO, SecondStageGO, ThirdStageGO, SetFirstStageGuideEvent, SetSecondStageGuideEvent,
            SetThirdStageGuideEvent)
};

} // namespace GAME::Ui
