#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEventData.h"

namespace CORE::UserInput {

class InputFeature;

// Turns the primary pointer into InputFeature.data: the held position, a virtual
// joystick built from finger motion, and whether the press began on the interface.
//
// The step runs in the frame's input phase, before any start or update, so every
// reader sees this frame's record whatever order the updates are visited in (the room
// drag casts its ray from mousePosition in the very frame of the press).
class InputLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    REFLECT(InputLogic)

private:
    // Hooks the step into the scene's input phase.
    struct InputPhase final : platform::SceneSystem {
        InputLogic* owner = nullptr;
        void ProcessInput() override { owner->Step(); }
    };

    void Step();
    void ResetValues();
    void Begin();
    void Hold();
    void End();
    bool CheckBlockUI() const;
    bool CheckCanvas(const platform::PointerEventData& eventData) const;

    InputFeature* _feature = nullptr;
    platform::Ref<platform::Camera> _mainCamera; // taken at creation
    glm::vec2 _startPoint{0.0f};                 // pixels: pointer at the previous hold step (or the press)
    glm::vec2 _endPoint{0.0f};                   // pixels: pointer at the latest hold step
    float _joystickSensitivity = 1.0f;           // pixels per unit of joystick deflection
    InputPhase _phase;
};

} // namespace CORE::UserInput
