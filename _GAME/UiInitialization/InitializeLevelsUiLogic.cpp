/*
 * Fills the home view's level list from the loaded progress entries. Initialize is polled each
 * frame until both the game and the level store are ready, builds the list once and sets a flag;
 * later rebuilds come through UpdageUiLevelsElements. Each build removes the old entries, creates
 * an element per progress entry, finds the level template with the same name, fills in the visuals
 * and binds the button. A click hands that template to the level feature and requests the gameplay
 * view.
 */
#include "_GAME/UiInitialization/InitializeLevelsUiLogic.h"

#include <cctype>
#include <string>

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "_GAME/UiInitialization/LevelEntryViewRef.h"
#include "_GAME/UiInitialization/UiInitializationFeature.h"
#include "platform/core/Scene.h"

namespace GAME::UiInitialization {
namespace {

// "Level 1" -> "level-1": how a level's name appears in its picture's name.
std::string PictureName(const std::string& levelName) {
    std::string name;
    // The cast to unsigned char matters: std::tolower has undefined behaviour for negative values,
    // which a plain char can hold.
    for (char c : levelName) name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The marks of an entry are optional, so an unassigned one is skipped.
void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void InitializeLevelsUiLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<UiInitializationFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _uiViewControlFeature = Require<GAME::UIViewControl::UiViewControlFeature>();
    _scrollBarUIFeature = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
}

void InitializeLevelsUiLogic::OnStart() {
    _feature->UpdageUiLevelsElements.Add(this, &InitializeLevelsUiLogic::SpawnViewLevelsElements);
}

void InitializeLevelsUiLogic::OnDisable() {
    _feature->UpdageUiLevelsElements.Remove(this, &InitializeLevelsUiLogic::SpawnViewLevelsElements);
}

void InitializeLevelsUiLogic::OnUpdate() { Initialize(); }

void InitializeLevelsUiLogic::Initialize() {
    // The list is made from LevelesLoadedData, so it has to wait for the level store as well as
    // for the main feature.
    if (!_main->data.initialized || !_levelFeature->data.levelStoreInitialized || _feature->data.initialized) return;
    SpawnViewLevelsElements();
    _feature->data.initialized = true;
}

// Destroys every child of LevelUiSpawnT, not just the elements made here, so nothing permanent can
// be parented to it. The references are dropped first, even when there is no parent.
void InitializeLevelsUiLogic::ClearSpawnViewLevelsElements() {
    _feature->_references.clear();
    if (!_feature->LevelUiSpawnT) return;
    for (platform::Transform* child : _feature->LevelUiSpawnT->children()) scene().Destroy(&child->gameObject());
}

void InitializeLevelsUiLogic::SpawnViewLevelsElements() {
    // Makes rebuilding repeatable: without it each call would append a second full set of entries.
    ClearSpawnViewLevelsElements();
    int number = 0;
    for (const GAME::Level::LevelStoreData& entry : _levelFeature->LevelesLoadedData.Data) {
        // Numbers follow the position in the progress data, starting at 1. The third entry shows 3
        // whatever its level is called.
        ++number;
        LevelSeletionUiRef* element =
            scene().Instantiate(_feature->LevelSelectionUiRefTamplate, _feature->LevelUiSpawnT.Get());
        _feature->_references.emplace_back(element);

        platform::Ref<GAME::Level::LevelRef> level;
        for (const auto& candidate : _levelFeature->AllLevels) {
            // The match is exact, including case, and the first template with the name wins.
            if (candidate && candidate->gameObject().name == entry.LevelName) {
                level = candidate;
                break;
            }
        }
        // A progress entry that names no template ends the list here: the element just
        // made stays without a level and without handlers.
        if (!level) return;

        element->Level = level;
        ShowEntry(*element, entry, number);
        // An entry without a button still shows its level; it just cannot be pressed.
        if (!element->StartLevelButton) continue;
        if (entry.IsLocked) {
            // Locked entries get no click handlers either, so enabling the button later would not
            // make it start a level.
            element->StartLevelButton->interactable = false;
            continue;
        }
        // The level is captured by value because this local ends with the loop pass, long before a
        // click.
        element->StartLevelButton->onClick.Add(element, [this, level] { _levelFeature->InitializeLevelEvent.Invoke(level); });
        element->StartLevelButton->onClick.Add(element, [this] { _uiViewControlFeature->GameplayViewSelectEvent.Invoke(); });
    }
}

void InitializeLevelsUiLogic::ShowEntry(const LevelSeletionUiRef& element, const GAME::Level::LevelStoreData& entry,
                                        int number) {
    auto* view = element.GetComponent<LevelEntryViewRef>();
    if (!view) return;
    if (view->NumberText) view->NumberText->text = std::to_string(number);
    if (view->Picture) {
        view->Picture->texture = view->PicturePrefix + PictureName(entry.LevelName);
        // Unlocked pictures need no colour reset, since each build works on fresh copies of the
        // template.
        if (entry.IsLocked) view->Picture->color = view->LockedPictureColor;
    }
    // Lock hides the current mark, and current hides the done mark. An unlocked entry that is both
    // current and done shows only CurrentMark; a locked current one shows only LockMark. A locked,
    // finished entry that is not current shows LockMark and DoneMark together.
    SetActive(view->LockMark, entry.IsLocked);
    SetActive(view->CurrentMark, entry.IsCurrentLevel && !entry.IsLocked);
    SetActive(view->DoneMark, entry.IsLevelDone && !entry.IsCurrentLevel);
}

} // namespace GAME::UiInitialization
