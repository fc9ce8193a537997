#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/input/Input.h"

namespace CORE::UserCamera {

// Settings asset of the camera. Besides the authored factors it carries the
// gestures' working values: they live in the shared asset so that they can be
// watched while the game runs, and nothing outside the gesture that writes them
// reads them.
class CameraSettings final : public platform::Component {
public:
    float ZoomSensitivity = 0.0f;     // authored: orthographic size per pixel of pinch spread
    float MovementSensitivity = 0.0f; // authored: pan, world units per pixel of finger motion
    // Working copies of the first and second touch, rewritten each gesture frame.
    // Not in the field list: the platform's touch record has no content form.
    platform::Touch TouchA;
    platform::Touch TouchB;
    glm::vec2 TouchADir{0.0f};        // first touch's position in the previous frame, pixels
    glm::vec2 TouchBDir{0.0f};        // second touch's position in the previous frame, pixels
    float DistBtwTouchesPos = 0.0f;   // distance between the two touches now, pixels
    float DistBtwTouchesDir = 0.0f;   // distance between the two touches in the previous frame, pixels

    // Carried by the asset; no logic reads them.
    float zoom = 0.5f;
    float cameraDistanceMin = 10.0f;
    float cameraDistanceMax = 30.0f;
    float zoomRun = 7.2f;
    float zoomRoom = 11.8f;
    float height = 0.5f;
    float anglePivotMin = 10.0f;
    float anglePivotMax = 70.0f;
    float rotatePivot = 45.0f;
    float rotateSmooth = 3.0f;
    float directOffsetX = 0.0f;
    float directOffsetY = 0.0f;
    float directSmooth = 3.0f;
    float zoomSmooth = 1.0f;
    float followMaskSpeed = 0.0f;

    REFLECT(CameraSettings, ZoomSensitivity, MovementSensitivity, TouchADir, TouchBDir, DistBtwTouchesPos,
            DistBtwTouchesDir, zoom, cameraDistanceMin, cameraDistanceMax, zoomRun, zoomRoom, height, anglePivotMin,
            anglePivotMax, rotatePivot, rotateSmooth, directOffsetX, directOffsetY, directSmooth, zoomSmooth,
            followMaskSpeed)
};

} // namespace CORE::UserCamera
