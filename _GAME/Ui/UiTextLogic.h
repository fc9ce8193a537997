#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace CORE::Main { class MainFeature; }
namespace GAME::Level { class LevelFeature; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace platform { class GameObject; }

namespace GAME::Ui {

class UIFeature;

// The gameplay view's texts: the level caption, the drag hint and the three stage
// captions, which pop in when their stage begins and shrink away when it is over.
// Routines already running when a level is respawned run on to their end. A won
// level clears the texts off the room, which now belongs to the victory.
class UiTextLogic final : public platform::Component {
public:
    static constexpr float kThirdStageShownFor = 5.0f; // seconds, on top of ChangeStageDelay

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void ShowStartLevelText();
    void HideStartLevelText();
    void SetCurrentLevelName();
    void HideDragAndDropText();
    void ResetGuide();
    void SetFirstStageGuide();
    void SetSecondStageGuide();
    void SetThirdStageGuide();
    void RemoveThirdStageFromScreen();
    void HideCaptionsOnWin();

    REFLECT(UiTextLogic)

private:
    platform::Routine SetFirstStageGuideIE();
    platform::Routine SetSecondStageGuideIE();
    platform::Routine SetThirdStageGuideIE();
    platform::Routine RemoveThirdStageFromScreenIE();

    // From nothing to full size, overshooting a little.
    void Grow(platform::GameObject& caption) const;
    // To nothing; the caption stays active.
    void Shrink(platform::GameObject& caption) const;

    UIFeature* _feature = nullptr;
    CORE::Main::MainFeature* _mainFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUiFeature = nullptr;
};

} // namespace GAME::Ui
