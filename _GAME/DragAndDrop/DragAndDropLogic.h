#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace CORE::Main { class MainFeature; }
namespace CORE::UserInput { class InputFeature; }
namespace CORE::UserCamera { class CameraFeature; }
namespace CORE::Sound { class SoundFeature; }
namespace GAME::Item { class ItemFeature; class ItemRef; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace GAME::Level { class LevelFeature; }
namespace GAME::Guide { class GuideFeature; }

namespace GAME::DragAndDrop {

class DragAndDropFeature;

// The room drag: while the finger is held it picks up the movable item under it and
// carries it over the room's surfaces; at release it announces the end of the drag and
// sends the item back to where it was picked up unless the indication lets it stay and
// it is over a surface or on a snap place.
// All work is in the every-frame step; it subscribes to nothing.
class DragAndDropLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    REFLECT(DragAndDropLogic)

private:
    void HoldStep();
    void PickUp(GAME::Item::ItemRef& item, const platform::GameObject& hitObject);
    void ReleaseStep();
    bool CatchReturnFlight(const GAME::Item::ItemRef& item); // true when the item was on its way back

    DragAndDropFeature* _feature = nullptr;
    CORE::Main::MainFeature* _mainFeature = nullptr;
    GAME::Item::ItemFeature* _itemFeature = nullptr;
    CORE::UserInput::InputFeature* _inputFeature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUiFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    CORE::Sound::SoundFeature* _soundFeature = nullptr;
    CORE::UserCamera::CameraFeature* _cameraFeature = nullptr; // looked up with the others; not used further
    GAME::Guide::GuideFeature* _guideFeature = nullptr;
    platform::Ref<platform::Camera> _camera;                   // the main camera, taken at creation
    platform::Ref<GAME::Item::ItemRef> _draggingItemRef;       // none between drags

    // Items sent back at a release, while their tweens run.
    struct ReturnFlight {
        platform::Ref<GAME::Item::ItemRef> item;
        platform::TweenHandle rotate, move;
    };
    std::vector<ReturnFlight> _returnFlights;
};

} // namespace GAME::DragAndDrop
