#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace CORE::Sound { class SoundFeature; }
namespace CORE::UserCamera { class CameraFeature; }
namespace GAME::Character { class CharacterFeature; }
namespace GAME::Level { class LevelFeature; }

namespace GAME::ScrollBarUI {

class ScrollBarUIFeature;

// Ends the level once the item bar is empty: the last stage's share of the progress,
// the next-level button, the bar hidden, the character's victory, the camera close-up
// and the win's jingle.
class CheckUiItemLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    // Run after every drag from the bar, whether its item stayed or not.
    void Initialize();
    // Wins the level with whatever is left in the bar and without progress; for a control.
    void Skip3Stage();

    REFLECT(CheckUiItemLogic)

private:
    void WinLevel();
    platform::Routine PlayWinSoundIE();

    ScrollBarUIFeature* _feature = nullptr;
    CORE::UserCamera::CameraFeature* _cameraFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::Character::CharacterFeature* _characterFeature = nullptr;
    CORE::Sound::SoundFeature* _soundFeature = nullptr; // may be absent: a silent win
};

} // namespace GAME::ScrollBarUI
