#pragma once

#include "_CORE/UserCamera/Code/CameraRef.h"
#include "_CORE/UserCamera/Code/Settings/CameraSettings.h"
#include "_CORE/UserCamera/Code/Types/CameraData.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/render/Camera.h"

namespace CORE::UserCamera {

class CameraFeature final : public platform::Component {
public:
    platform::Ref<CameraSettings> settings;
    platform::Ref<CameraRef> reference;
    CameraData data;
    platform::Ref<platform::Camera> CameraMain;  // the scene's main camera, taken at creation
    float DoubleTapDetectOffsetSeconds = 0.0f;   // authored, seconds: double-tap window and its zoom/pan time
    float DoubleTapZoomTime = 0.0f;              // authored, seconds; nothing reads it
    float EndZoomSensitivity = 0.0f;             // authored, seconds: end-of-level zoom to LevelDoneZoom
    bool IsCameraMoving = false;                 // written by the pan gesture

    platform::Slot<> CameraLevelEndSetUpEvent;
    platform::Slot<> CameraLevelStartEvent;
    platform::Slot<> CameraSetStartPosAndZoomEvent;
    platform::Slot<> CameraZoomToCharacterEvent;

    void OnCreate() override;

    REFLECT(CameraFeature, settings, reference, data, CameraMain, DoubleTapDetectOffsetSeconds, DoubleTapZoomTime,
            EndZoomSensitivity, IsCameraMoving, CameraLevelEndSetUpEvent, CameraLevelStartEvent,
            CameraSetStartPosAndZoomEvent, CameraZoomToCharacterEvent)
};

} // namespace CORE::UserCamera
