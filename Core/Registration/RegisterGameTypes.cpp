/*
 * Fills the type registry in one call: the platform's types, then those of each subsystem, then
 * the required fields of eight features. The subsystem functions share one name and differ only by
 * namespace, so a new subsystem needs both a declaration in SubsystemTypes.h and a call here.
 */
#include "Core/Registration/RegisterGameTypes.h"

#include "Core/Registration/SubsystemTypes.h"
#include "platform/content/TypeRegistry.h"

namespace Core::Registration {

// The loop at the end names the features by string, so the compiler doesn't notice when a feature
// or its settings field is renamed.
void RegisterGameTypes(platform::TypeRegistry& registry) {
    platform::RegisterPlatformTypes(registry);
    CORE::Main::RegisterTypes(registry);
    CORE::Store::RegisterTypes(registry);
    CORE::Wallet::RegisterTypes(registry);
    CORE::Stats::RegisterTypes(registry);
    CORE::UserInput::RegisterTypes(registry);
    CORE::UserCamera::RegisterTypes(registry);
    CORE::Sound::RegisterTypes(registry);
    CORE::Vibration::RegisterTypes(registry);
    GAME::Level::RegisterTypes(registry);
    GAME::Environment::RegisterTypes(registry);
    GAME::Item::RegisterTypes(registry);
    GAME::DragAndDrop::RegisterTypes(registry);
    GAME::Basket::RegisterTypes(registry);
    GAME::ChangeMaterialUi::RegisterTypes(registry);
    GAME::ScrollBarUI::RegisterTypes(registry);
    GAME::Character::RegisterTypes(registry);
    GAME::VFX::RegisterTypes(registry);
    GAME::Ui::RegisterTypes(registry);
    GAME::UIViewControl::RegisterTypes(registry);
    GAME::UiInitialization::RegisterTypes(registry);
    GAME::SettingsUi::RegisterTypes(registry);
    GAME::Guide::RegisterTypes(registry);
    // Not a repeat of the call above: CORE and GAME each have a Vibration namespace with its own
    // function.
    GAME::Vibration::RegisterTypes(registry);
    GAME::Analytics::RegisterTypes(registry);
    Core::Extentions::RegisterTypes(registry);
    Core::DevTools::RegisterTypes(registry);

    // Features whose logics read their settings asset from the first frame on.
    for (const char* feature : {"MainFeature", "StoreFeature", "WalletFeature", "StatsFeature", "InputFeature",
                                "CameraFeature", "SoundFeature", "VibrationFeature"})
        registry.RequireFields(feature, {"settings"});
}

} // namespace Core::Registration
