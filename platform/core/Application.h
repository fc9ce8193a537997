#pragma once

namespace platform {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

// Process-wide application state, set by the backend.
class Application {
public:
    static RuntimePlatform platform;
    static bool isFocused;
    static bool isPaused;
    static bool quitRequested; // set by Quit(); the backend ends the loop

    static bool IsMobilePlatform() {
        return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
    }
    static void Quit() { quitRequested = true; }
};

} // namespace platform
