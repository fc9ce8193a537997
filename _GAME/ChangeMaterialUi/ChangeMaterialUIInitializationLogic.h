#pragma once

#include "_GAME/ChangeMaterialUi/ButtonChangeMaterialRef.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialUiFeature.h"
#include "_GAME/ChangeMaterialUi/SelectMaterialRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/tween/Tweens.h"

namespace CORE::Sound { class SoundFeature; }
namespace GAME::Level { class LevelFeature; }
namespace GAME::Ui { class UIFeature; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace GAME::Character { class CharacterFeature; }
namespace GAME::Guide { class GuideFeature; }

namespace GAME::ChangeMaterialUi {

// The material stage: builds an overlay button over each changeable object of the
// live level, shows a button's choices when it is pressed, applies a chosen material
// or model, and once every button has been used arms the stage-done button, which
// hands over to the item bar.
class ChangeMaterialUIInitializationLogic final : public platform::Component {
public:
    using ButtonRef = platform::Ref<ButtonChangeMaterialRef>;
    using SelectionRef = platform::Ref<SelectMaterialRef>;

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void ShowSelectionContainer();
    void HideSelectionContainer();
    void InitializeButtons();
    void InitializeSelections(ButtonRef button);
    void SelectionButtonOnClick(SelectionRef selectedSelection, ButtonRef button);
    void SelectionRender(const ButtonRef& button);
    void ClearSelections(const ButtonRef& button);
    void ClearButtonsRefs();
    void ClearAll();
    void CheckAllButtonsUsed();
    void GoTo3StageButtonHandler();

    REFLECT(ChangeMaterialUIInitializationLogic)

private:
    // The stage-done button hidden and disarmed, so that nothing can skip the stage.
    void DisarmStage2DoneButton();
    // Pops a choice entry in: the k-th entry (from 1) takes 0.1 + 0.2 k seconds.
    void PopIn(SelectMaterialRef& entry, int k);
    void ApplyModel(const SelectMaterialRef& selection, ButtonChangeMaterialRef& button);
    static void ApplyMaterial(const SelectMaterialRef& selection, const ButtonChangeMaterialRef& button);
    // The changed object bounces and a chime plays: the choice is seen and heard.
    void AnswerChoice(const ButtonChangeMaterialRef& button);

    ChangeMaterialUiFeature* _feature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::Ui::UIFeature* _uIFeature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUIFeature = nullptr;
    GAME::Character::CharacterFeature* _characterFeature = nullptr;
    GAME::Guide::GuideFeature* _guideFeature = nullptr;
    CORE::Sound::SoundFeature* _soundFeature = nullptr; // may be absent: silent choices
    // The bounce under way: a choice made again during it starts from the same rest
    // scale, so quick taps never shrink or grow the object for good.
    platform::Ref<platform::Transform> _bounced;
    glm::vec3 _bouncedRest{1.0f};
    platform::TweenHandle _bounce;
};

} // namespace GAME::ChangeMaterialUi
