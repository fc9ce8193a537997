#pragma once

#include "platform/core/Reflect.h"

namespace GAME::ScrollBarUI {

// Flags of the item bar; no step waits on either.
struct DragAndDropUIData {
    bool UiDargAndDropInitialized = false; // the entries are wired for dragging; cleared when the bar is cleared
    bool UiItemsInitialized = false;       // the bar has been filled once; never cleared

    REFLECT(DragAndDropUIData, UiDargAndDropInitialized, UiItemsInitialized)
};

} // namespace GAME::ScrollBarUI
