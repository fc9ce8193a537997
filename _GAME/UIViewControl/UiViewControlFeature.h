#pragma once

#include "_GAME/UIViewControl/UiViewControlData.h"
#include "_GAME/UIViewControl/UiViewRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace GAME::UIViewControl {

// The view switch: exactly one of the two views is shown.
class UiViewControlFeature final : public platform::Component {
public:
    platform::Ref<UiViewRef> CurrentView;        // the view shown now, or none; authored: the one shown at scene start
    platform::Ref<UiViewRef> LevelSelectionView; // the home view with the level list
    platform::Ref<UiViewRef> GameplayView;
    UiViewControlData data;

    platform::Slot<> GameplayViewSelectEvent;
    platform::Slot<> HomeViewSelectEvent;

    REFLECT(UiViewControlFeature, CurrentView, LevelSelectionView, GameplayView, data, GameplayViewSelectEvent,
            HomeViewSelectEvent)
};

} // namespace GAME::UIViewControl
