/*
 * Loads the game's real scene.json and compares what the loader built with a table of
 * expectations. For each row a fresh scene is created, the object ROOT/Features/<name> is found by
 * path, and its component of the same name is written to JSON through its TypeInfo. The keys of
 * that JSON must equal the row's field list, in order, and the listed references must show the
 * expected object names. A second test looks inside two of those dumps, at the events record, and
 * checks the handler count of each slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Registration/RegisterGameTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"

// The scene entries of the input, camera, interface, guide, sound, haptics and
// analytics features: each file loads where the scene puts it (ROOT/Features), the
// feature lists its fields and slots in catalogue order, and the references the
// file authors resolve to the intended objects.

namespace {

struct FeatureEntry {
    const char* feature; // object name and component type
    // Compared as a whole list, so a missing, extra or moved field fails the row.
    std::vector<std::string> fields;
    // Only the pairs listed here are compared; a reference field without a pair is checked for its
    // presence and position, not its target.
    std::vector<std::pair<std::string, std::string>> references; // field -> name of the referenced object
};

// A reference is dumped as the name of its object, so {"settings", "InputSettings"} expects
// dump["settings"] to equal the string "InputSettings".
const std::vector<FeatureEntry> kEntries = {
    {"InputFeature", {"settings", "data"}, {{"settings", "InputSettings"}}},
    {"CameraFeature",
     {"settings", "reference", "data", "CameraMain", "DoubleTapDetectOffsetSeconds", "DoubleTapZoomTime",
      "EndZoomSensitivity", "IsCameraMoving", "CameraLevelEndSetUpEvent", "CameraLevelStartEvent",
      "CameraSetStartPosAndZoomEvent", "CameraZoomToCharacterEvent"},
     {{"settings", "CameraSettings"}, {"reference", "CameraFeature"}}},
    {"UiViewControlFeature",
     {"CurrentView", "LevelSelectionView", "GameplayView", "data", "GameplayViewSelectEvent", "HomeViewSelectEvent"},
     {}},
    {"UiInitializationFeature",
     {"_references", "data", "LevelUiSpawnT", "LevelSelectionUiRefTamplate", "UpdageUiLevelsElements"},
     {}},
    {"UIFeature",
     {"reference", "data", "UiCanvas", "LevelNameText", "DragToStartText", "ShowStartTextEvent",
      "HideStartTextEvent", "SetCurrentLevelNameEvent", "HideDragAndDropTextEvent", "ChangeStageDelay",
      "GuideScaleTime", "FirstStageGO", "SecondStageGO", "ThirdStageGO", "SetFirstStageGuideEvent",
      "SetSecondStageGuideEvent", "SetThirdStageGuideEvent"},
     {}},
    {"SettingsUiFeature",
     {"SettingIconButton", "SettingsPanel", "CloseSettingsButton", "CloseSettingOnPanelButton", "ToggleBgTamplate",
      "SoundToggleBg", "SoundTogglerImg", "SoundToggleButton", "VibrationToggleBg", "VibrationTogglerImg",
      "VibrationToggleButton", "ShowSettingsPanelEvent", "HideSettingsPanelEvent"},
     {}},
    {"GuideFeature",
     {"Cnv", "ScrollBarHandImg", "ArrowGuideLineRenderer", "HandGuidLineRenderer", "ArrowGuideLineSpeed",
      "HandGuidLineSpeed", "GuideStage1StartAction", "GuidState1HandMovementDestroyEvent", "GuidPaintAction",
      "GuidDestroyHandOnPaintEvent", "GuidScrollBarStartEvent", "GuidScrollBarEndEvent"},
     {}},
    {"SoundFeature",
     {"settings", "data", "events", "CurrentSound", "PrevSound", "SoundList", "ItemPickUpSound", "ItemInstallSound",
      "ItemSnapSound", "TrashInBasketSound", "ChoiceAppliedSound", "LevelWinSound", "PlayPickUpItemSoundEvent",
      "PlayInstallItemSoundEvent", "PlaySnapItemSoundEvent", "PlayTrashInBasketSoundEvent",
      "PlayChoiceAppliedSoundEvent", "PlayLevelWinSoundEvent", "SetVolumeEvent"},
     {{"settings", "SoundSettings"}}},
    {"VibrationFeature", {"settings", "data", "events"}, {{"settings", "VibrationSettings"}}},
    {"VibrationGameFeature",
     {"NormalMiddleButton", "NormalLongButton", "HighShortButton", "SingleVibrateEvent", "NormalLongVibrateEvent"},
     {}},
    {"GameAnalyticsFeature", {"AppMetricaSystem"}, {{"AppMetricaSystem", "AppMetrica"}}},
};

// The game's scene, where every feature file sits under ROOT/Features beside its logics.
class OneFeatureScene {
public:
    explicit OneFeatureScene(const std::string& feature) : _loader(TIDYROOM_CONTENT_DIR) {
        // Registration precedes LoadScene because the scene file names its components by type. It
        // runs again for each scene against the same registry instance, so it has to tolerate
        // repetition.
        Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
        (void)feature;
        // The whole scene is loaded, not one feature; the row's name matters only later, in Dump.
        _loader.LoadScene(_scene, "scene.json");
    }

    // The dump of the component named `type` on the object ROOT/Features/<type>.
    platform::Json Dump(const std::string& type) {
        platform::GameObject* object = _scene.FindByPath("ROOT/Features/" + type);
        // Throwing, rather than returning an empty dump, lets ASSERT_NO_THROW report which object
        // is absent.
        if (!object) throw std::runtime_error("no object ROOT/Features/" + type);
        for (const auto& component : object->components()) {
            const platform::TypeInfo& info = component->GetTypeInfo();
            // Matching uses the registered name, so the table needs only strings and no feature
            // headers.
            if (info.name != type) continue;
            platform::WriteContext ctx;
            return info.write(*component, ctx);
        }
        throw std::runtime_error("no " + type + " on its object");
    }

private:
    // Members are destroyed in reverse order, so the scene goes before the loader that filled it.
    platform::ContentLoader _loader;
    platform::Scene _scene;
};

// The order check relies on platform::Json iterating in the order the fields were written:
// InputFeature expects "settings" before "data", which alphabetical iteration would not give.
std::vector<std::string> Keys(const platform::Json& json) {
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST(CatalogueCameraToAnalytics, EachSceneEntryLoadsWithItsFieldsInCatalogueOrder) {
    for (const FeatureEntry& entry : kEntries) {
        SCOPED_TRACE(entry.feature);
        // Declared outside the macro's block because the scene dies at the end of it, while the
        // dump is still needed for the comparisons below.
        platform::Json dump;
        // A row that throws ends the whole test, whereas a failed EXPECT below lets the remaining
        // rows run.
        ASSERT_NO_THROW({
            OneFeatureScene scene(entry.feature);
            dump = scene.Dump(entry.feature);
        });
        EXPECT_EQ(Keys(dump), entry.fields);
        for (const auto& [field, target] : entry.references) EXPECT_EQ(dump[field], target) << field;
    }
}

// Each slot holds its do-nothing handler, then the one its core logic adds at creation;
// StopSoundLoop has no handler of its own.
TEST(CatalogueCameraToAnalytics, EventsRecordsStartWithOneHandlerInEverySlot) {
    // An event slot is dumped as its number of handlers, hence the integers.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> records = {
        {"SoundFeature",
         {{"OnChangeSoundVolumeValue", 2}, {"OnPlaySound", 2}, {"OnPlaySoundLoop", 2}, {"OnStopSound", 2},
          {"StopSoundLoop", 1}}},
        {"VibrationFeature", {{"OnChangeVibrationState", 2}, {"OnVibrationPlay", 2}}},
    };
    for (const auto& [feature, slots] : records) {
        SCOPED_TRACE(feature);
        OneFeatureScene scene(feature);
        const platform::Json events = scene.Dump(feature)["events"];
        std::vector<std::string> names;
        for (const auto& [slot, handlers] : slots) {
            names.push_back(slot);
            EXPECT_EQ(events[slot], handlers) << slot;
        }
        // The loop above checks only the listed slots; comparing the names as well catches an
        // additional or reordered slot.
        EXPECT_EQ(Keys(events), names);
    }
}

} // namespace
