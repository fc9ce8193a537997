#pragma once

namespace platform { class TypeRegistry; }

// One registration function per subsystem, each in its own RegisterTypes.cpp.
namespace CORE::Main { void RegisterTypes(platform::TypeRegistry& registry); }
namespace CORE::Store { void RegisterTypes(platform::TypeRegistry& registry); }
namespace CORE::Wallet { void RegisterTypes(platform::TypeRegistry& registry); }
namespace CORE::Stats { void RegisterTypes(platform::TypeRegistry& registry); }
namespace CORE::UserInput { void RegisterTypes(platform::TypeRegistry& registry); }
namespace CORE::UserCamera { void RegisterTypes(platform::TypeRegistry& registry); }
namespace CORE::Sound { void RegisterTypes(platform::TypeRegistry& registry); }
namespace CORE::Vibration { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::Level { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::Environment { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::Item { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::DragAndDrop { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::Basket { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::ChangeMaterialUi { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::ScrollBarUI { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::Character { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::VFX { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::Ui { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::UIViewControl { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::UiInitialization { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::SettingsUi { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::Guide { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::Vibration { void RegisterTypes(platform::TypeRegistry& registry); }
namespace GAME::Analytics { void RegisterTypes(platform::TypeRegistry& registry); }
namespace Core::Extentions { void RegisterTypes(platform::TypeRegistry& registry); }
namespace Core::DevTools { void RegisterTypes(platform::TypeRegistry& registry); }
