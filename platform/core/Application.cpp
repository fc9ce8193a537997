/*
 * Defines the process-wide application state with its start values: desktop, focused, not paused.
 */
#include "platform/core/Application.h"

namespace platform {

RuntimePlatform Application::platform = RuntimePlatform::Desktop;
bool Application::isFocused = true;
bool Application::isPaused = false;
bool Application::quitRequested = false;

} // namespace platform
