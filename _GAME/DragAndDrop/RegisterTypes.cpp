/*
 * Hands the drag-and-drop feature and the logic that works on it to the type registry the caller
 * passes in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/DragAndDrop/DragAndDropLogic.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::DragAndDrop {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<DragAndDropFeature>();
    registry.Add<DragAndDropLogic>();
}

} // namespace GAME::DragAndDrop
