/*
 * Adds the component types of this namespace to the registry. DragListEntry shares a header with
 * DragListTest but is a component of its own, so it has its own call.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "Core/DevTools/ArrowLineTest.h"
#include "Core/DevTools/DragListTest.h"
#include "Core/DevTools/FrameRateDisplay.h"
#include "Core/DevTools/OutlineColorTest.h"
#include "Core/DevTools/RagdollDevKey.h"
#include "platform/content/TypeRegistry.h"

namespace Core::DevTools {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<RagdollDevKey>();
    registry.Add<FrameRateDisplay>();
    registry.Add<DragListTest>();
    registry.Add<DragListEntry>();
    registry.Add<ArrowLineTest>();
    registry.Add<OutlineColorTest>();
}

} // namespace Core::DevTools
