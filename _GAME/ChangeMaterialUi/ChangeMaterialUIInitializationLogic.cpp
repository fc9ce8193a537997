/*
 * Runs the material stage from its opening to the handover to the third one. Opening it makes
 * overlay buttons from the pairs the live level lists; pressing a button shows its choices, and
 * pressing a choice changes the target object and marks the button as used. Once no button is left
 * unused, the done button appears, and its press clears the stage and starts the next. ButtonsRefs
 * and SelectionsRefs in the feature hold what is live and shown, so opening and closing both go
 * through ClearAll to carry nothing over.
 */
#include "_GAME/ChangeMaterialUi/ChangeMaterialUIInitializationLogic.h"

#include <algorithm>

#include "_CORE/Sound/Code/SoundFeature.h"
#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Guide/GuideFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace GAME::ChangeMaterialUi {
namespace {

constexpr float kButtonScale = 0.8f;       // an overlay button's size once popped in
constexpr float kButtonPopIn = 0.5f;       // seconds
constexpr float kEntryStretchY = 1.5f;     // the first child of a choice entry, its backing plate
constexpr float kBounceFrom = 0.85f;       // share of its size a changed object bounces up from
constexpr float kBounceTime = 0.35f;       // seconds

void SetActive(const platform::Ref<platform::Image>& image, bool active) {
    if (image) image->gameObject().SetActive(active);
}

// Everything that makes a material look as it does; the target's material keeps its
// own identity, so references into the renderer stay valid.
void CopyLook(const platform::Material& from, platform::Material& to) {
    to.color = from.color;
    to.emissionColor = from.emissionColor;
    to.mainTexture = from.mainTexture;
    to.mainTextureOffset = from.mainTextureOffset;
    to.colors = from.colors;
}

} // namespace

void ChangeMaterialUIInitializationLogic::OnCreate() {
    _feature = Require<ChangeMaterialUiFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _uIFeature = Require<GAME::Ui::UIFeature>();
    _scrollBarUIFeature = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
    _characterFeature = Require<GAME::Character::CharacterFeature>();
    _guideFeature = Require<GAME::Guide::GuideFeature>();
    // Searched for rather than required: a scene may have no sound feature, and AnswerChoice
    // checks the pointer before using it.
    _soundFeature = FindObjectOfType<CORE::Sound::SoundFeature>();
}

void ChangeMaterialUIInitializationLogic::OnStart() {
    _feature->ShowSelectionsContainer.Add(this, &ChangeMaterialUIInitializationLogic::ShowSelectionContainer);
    _feature->HideSelectionsContainer.Add(this, &ChangeMaterialUIInitializationLogic::HideSelectionContainer);
    // Going home removes the live level without a restart: its stage goes with it, or
    // its buttons would stay on screen and the done button armed for the next level.
    _levelFeature->ResetLevelInitializationEvent.Add(this, &ChangeMaterialUIInitializationLogic::HideSelectionContainer);
}

void ChangeMaterialUIInitializationLogic::OnDisable() {
    _feature->ShowSelectionsContainer.Remove(this, &ChangeMaterialUIInitializationLogic::ShowSelectionContainer);
    _feature->HideSelectionsContainer.Remove(this, &ChangeMaterialUIInitializationLogic::HideSelectionContainer);
    _levelFeature->ResetLevelInitializationEvent.Remove(this, &ChangeMaterialUIInitializationLogic::HideSelectionContainer);
}

// --- opening and closing ------------------------------------------------------------

void ChangeMaterialUIInitializationLogic::ShowSelectionContainer() {
    // Only the overlay buttons are made here. The container opens without choices, which
    // InitializeSelections adds when a button is pressed.
    InitializeButtons();
    if (_feature->SelectionsContainer) _feature->SelectionsContainer->SetActive(true);
}

void ChangeMaterialUIInitializationLogic::HideSelectionContainer() {
    ClearAll();
    if (_feature->SelectionsContainer) _feature->SelectionsContainer->SetActive(false);
    // A restart while the done button is up must not carry it, armed, into the
    // restarted level: the player could skip the stage with it.
    DisarmStage2DoneButton();
}

void ChangeMaterialUIInitializationLogic::DisarmStage2DoneButton() {
    if (!_feature->Stage2DoneButton) return;
    // Also reached when the handler was never attached, for example on a restart before every
    // button is used, so it counts on Remove accepting a handler that is not there.
    _feature->Stage2DoneButton->onClick.Remove(this, &ChangeMaterialUIInitializationLogic::GoTo3StageButtonHandler);
    _feature->Stage2DoneButton->gameObject().SetActive(false);
}

// --- the overlay buttons ------------------------------------------------------------

void ChangeMaterialUIInitializationLogic::InitializeButtons() {
    // Clearing comes before the level check, so opening twice does not double the buttons, and
    // opening without a level still removes the old ones.
    ClearAll();
    const auto& level = _levelFeature->currentLevel;
    if (!level) return; // no live level (home view): no stage to open
    platform::Scene& world = scene();
    platform::Transform* container = _feature->ButtonsContainer.Get();

    for (const auto& pair : level->ChangeMaterialButtonWithTargetRefs) {
        ButtonChangeMaterialRef* button = world.Instantiate(pair.ButonRef, container);
        // A pair that yields no button is skipped, so positions in ButtonsRefs count the buttons
        // made and can differ from positions in the level's list.
        if (!button) continue;
        if (auto* background = button->GetComponent<platform::Image>()) background->sprite = _feature->DefaultButtonBg;
        if (button->DefaultIcon) button->DefaultIcon->sprite = _feature->DefautButtonImg;
        if (button->MaterialSelectedIcon) {
            button->MaterialSelectedIcon->sprite = _feature->SelectedButtonImg;
            button->MaterialSelectedIcon->transform().localScale = glm::vec3(_feature->SelectedButtonImgSize);
        }
        button->RectTransform = button->GetComponent<platform::RectTransform>();
        // Starts from nothing so that the tween can pop it in. The placement logic writes only the
        // position and does not disturb this scale.
        button->transform().localScale = glm::vec3(0.0f);
        platform::tween::Scale(button->transform(), kButtonScale, kButtonPopIn)->SetEase(platform::Ease::OutBack);
        button->TargetChangebleObj = pair.TargetObject;
        // The click handler holds this reference, not the raw pointer, and checks it, since
        // ClearAll may have destroyed the button by then.
        const ButtonRef ref(button);
        _feature->ButtonsRefs.push_back(ref);
        if (button->Button)
            button->Button->onClick.Add(this, [this, ref] {
                if (ref) InitializeSelections(ref);
            });
    }

    // The first level's guide points at the second button.
    if (level->Name == "Level 1" && _feature->ButtonsRefs.size() > 1)
        _guideFeature->GuidPaintAction.Invoke(platform::Ref<platform::Transform>(&_feature->ButtonsRefs[1]->transform()));
}

// --- the choices of one button ------------------------------------------------------

void ChangeMaterialUIInitializationLogic::InitializeSelections(ButtonRef button) {
    _guideFeature->GuidDestroyHandOnPaintEvent.Invoke();
    // Hides whatever choices are showing, even this button's own, so that one button's choices are
    // on screen at a time.
    ClearSelections(button);

    // The entries are made on the first press only. Later presses show the same ones again, which
    // keeps their IsSelected marks and avoids a second set in the container.
    if (button->ChangeMaterialItemRefsInstansiated.empty()) {
        platform::Transform* container =
            _feature->SelectionsContainer ? &_feature->SelectionsContainer->transform() : nullptr;
        // Counts only entries that really appear, so a missing one leaves no gap in the staggered
        // pop-in.
        int k = 1;
        for (const SelectionRef& choice : button->ChangeMaterialItemRefs) {
            SelectMaterialRef* entry = scene().Instantiate(choice, container);
            if (!entry) continue;
            PopIn(*entry, k++);
            const auto& children = entry->transform().children();
            if (!children.empty()) children.front()->localScale.y = kEntryStretchY;
            entry->gameObject().AddComponent<platform::Button>();
            const SelectionRef selection(entry);
            entry->GetComponent<platform::Button>()->onClick.Add(this, [this, selection, button] {
                if (selection && button) SelectionButtonOnClick(selection, button);
            });
            button->ChangeMaterialItemRefsInstansiated.push_back(selection);
            // Each entry goes into two lists: the button's own, which lasts as long as the button,
            // and the feature's, which holds just the choices on screen and is emptied by
            // ClearSelections.
            _feature->SelectionsRefs.push_back(selection);
        }
    } else {
        int k = 1;
        for (const SelectionRef& entry : button->ChangeMaterialItemRefsInstansiated) {
            if (!entry) continue;
            entry->gameObject().SetActive(true);
            PopIn(*entry, k++);
            _feature->SelectionsRefs.push_back(entry);
        }
    }
    SelectionRender(button);
}

void ChangeMaterialUIInitializationLogic::PopIn(SelectMaterialRef& entry, int k) {
    entry.transform().localScale = glm::vec3(0.0f);
    // All entries start together but take longer the later they stand: 0.3 seconds for the first,
    // 0.5 for the second, 0.7 for the third.
    platform::tween::Scale(entry.transform(), 1.0f, 0.1f + 0.2f * static_cast<float>(k))
        ->SetEase(platform::Ease::InOutBack);
}

void ChangeMaterialUIInitializationLogic::ClearSelections(const ButtonRef& /*button*/) {
    // The entries of other buttons stay in their buttons' lists, hidden, with their marks.
    for (const SelectionRef& entry : _feature->SelectionsRefs)
        if (entry) entry->gameObject().SetActive(false);
    _feature->SelectionsRefs.clear();
}

void ChangeMaterialUIInitializationLogic::SelectionRender(const ButtonRef& button) {
    for (const SelectionRef& entry : button->ChangeMaterialItemRefsInstansiated) {
        if (!entry) continue;
        // The mark and the text exclude each other: a chosen entry shows SelectedImg and hides
        // SelectText, the others do the reverse.
        SetActive(entry->SelectedImg, entry->IsSelected);
        if (entry->SelectText) entry->SelectText->gameObject().SetActive(!entry->IsSelected);
    }
}

// --- applying a choice --------------------------------------------------------------

void ChangeMaterialUIInitializationLogic::SelectionButtonOnClick(SelectionRef selectedSelection, ButtonRef button) {
    if (selectedSelection->IsCharacterPosChange)
        _characterFeature->HardTeleportCharacterEvent.Invoke(selectedSelection->CharacterPosChange);
    // The live level only: a restart spawns the level again from its template.
    if (selectedSelection->IsChangeLevelEndFocusPos && _levelFeature->currentLevel)
        _levelFeature->currentLevel->FocusEndPos = selectedSelection->LevelEndFocusPos;

    // One choice per button: every mark is cleared before the new one is set, while the choices of
    // other buttons keep theirs.
    for (const SelectionRef& entry : button->ChangeMaterialItemRefsInstansiated)
        if (entry) entry->IsSelected = false;
    selectedSelection->IsSelected = true;

    // Must run before AnswerChoice: ApplyModel points the button at the new model, and the bounce
    // has to play on that one, not on the object just destroyed.
    if (selectedSelection->IsModel) ApplyModel(*selectedSelection, *button);
    else ApplyMaterial(*selectedSelection, *button);
    AnswerChoice(*button);

    // Set before CheckAllButtonsUsed, which reads it; otherwise the last button's first choice
    // would not bring up the done button.
    button->IsChanged = true;
    SetActive(button->DefaultIcon, false);
    SetActive(button->MaterialSelectedIcon, true);

    SelectionRender(button);
    CheckAllButtonsUsed();
}

void ChangeMaterialUIInitializationLogic::ApplyModel(const SelectMaterialRef& selection, ButtonChangeMaterialRef& button) {
    const auto& level = _levelFeature->currentLevel;
    if (!selection.Model || !level || !button.TargetChangebleObj) return;
    // Made under the level, so it goes away with the level. Only the position is taken from the
    // old object; rotation and scale stay as the template gives them.
    platform::GameObject* model = scene().Instantiate(*selection.Model, &level->transform());
    model->transform().SetPosition(button.TargetChangebleObj->transform().position());
    scene().Destroy(button.TargetChangebleObj.Get());
    button.TargetChangebleObj = model; // the overlay button follows the new model
}

void ChangeMaterialUIInitializationLogic::ApplyMaterial(const SelectMaterialRef& selection,
                                                        const ButtonChangeMaterialRef& button) {
    if (!selection.Material || !button.TargetChangebleObj) return;
    auto* renderer = button.TargetChangebleObj->GetComponent<platform::MeshRenderer>();
    if (!renderer || renderer->materials.empty()) return;
    // Only the first material of the renderer changes, so an object with several keeps the look of
    // the rest.
    CopyLook(*selection.Material, renderer->materials.front());
}

void ChangeMaterialUIInitializationLogic::AnswerChoice(const ButtonChangeMaterialRef& button) {
    if (_soundFeature && !_soundFeature->PlayChoiceAppliedSoundEvent.IsEmpty())
        _soundFeature->PlayChoiceAppliedSoundEvent.Invoke();
    if (!button.TargetChangebleObj) return;
    platform::Transform& target = button.TargetChangebleObj->transform();
    // True when the same object is chosen for again before its bounce has ended, when its current
    // scale is somewhere between small and full.
    const bool again = _bounced.Get() == &target && _bounce && _bounce->IsActive();
    // The resting size is read only from an object at rest. With a rest of 1.0, a second press at
    // 0.95 still bounces from 0.85 to 1.0; reading the scale then would make 0.95 the new rest,
    // and quick presses would change the size for good.
    if (!again) _bouncedRest = target.localScale;
    _bounced = platform::Ref<platform::Transform>(&target);
    target.localScale = _bouncedRest * kBounceFrom;
    _bounce = platform::tween::Scale(target, _bouncedRest, kBounceTime);
    _bounce->SetEase(platform::Ease::OutBack);
}

// --- the end of the stage -----------------------------------------------------------

void ChangeMaterialUIInitializationLogic::CheckAllButtonsUsed() {
    const auto& buttons = _feature->ButtonsRefs;
    // Buttons that are gone do not hold the stage up. With three buttons and two used, this
    // returns; the third one's first choice gets past it.
    if (std::any_of(buttons.begin(), buttons.end(), [](const ButtonRef& b) { return b && !b->IsChanged; })) return;
    if (!_feature->Stage2DoneButton) return;
    _feature->Stage2DoneButton->gameObject().SetActive(true);
    // Attached once however often the buttons are used again: one press, one handover.
    auto& onClick = _feature->Stage2DoneButton->onClick;
    onClick.Remove(this, &ChangeMaterialUIInitializationLogic::GoTo3StageButtonHandler);
    onClick.Add(this, &ChangeMaterialUIInitializationLogic::GoTo3StageButtonHandler);
}

void ChangeMaterialUIInitializationLogic::GoTo3StageButtonHandler() {
    platform::Log::Info("GoTo3StageButtonHandler");
    // Detached first, so that the handler is not still attached when the done button is shown
    // again in a later level.
    _feature->Stage2DoneButton->onClick.Remove(this, &ChangeMaterialUIInitializationLogic::GoTo3StageButtonHandler);
    // A clean-up stage that leads into this one adds 33 as well, so the two together add 66.
    _levelFeature->LevelesLoadedData.LeaveGameProgess += 33;
    _feature->Stage2DoneButton->gameObject().SetActive(false);
    if (_feature->SelectionsContainer) _feature->SelectionsContainer->SetActive(false);
    // The old stage is cleared before the slots below announce the third one, so their listeners
    // find no buttons or choices left in the feature's lists.
    ClearAll();
    _scrollBarUIFeature->ShowScrollBarEvent.Invoke();
    _uIFeature->SetThirdStageGuideEvent.Invoke();
    _characterFeature->SetStage3StateEvent.Invoke();
}

// --- clearing -----------------------------------------------------------------------

void ChangeMaterialUIInitializationLogic::ClearButtonsRefs() {
    // Destroys the objects but leaves the list as it is; ClearAll empties it afterwards.
    for (const ButtonRef& button : _feature->ButtonsRefs)
        if (button) scene().Destroy(&button->gameObject());
}

void ChangeMaterialUIInitializationLogic::ClearAll() {
    ClearButtonsRefs();
    // Walks the container's children and not SelectionsRefs, because that list holds only the
    // choices on screen. The hidden entries of other buttons are children too and would otherwise
    // stay behind. Anything else placed under the container is destroyed with them.
    if (_feature->SelectionsContainer)
        for (platform::Transform* child : _feature->SelectionsContainer->transform().children())
            scene().Destroy(&child->gameObject());
    _feature->SelectionsRefs.clear();
    // Emptied last, since ClearButtonsRefs needs the list to find the buttons. An empty list also
    // stops the pulse and the placement at once.
    _feature->ButtonsRefs.clear();
}

} // namespace GAME::ChangeMaterialUi
