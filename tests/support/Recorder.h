#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace testsupport {

// Records its lifecycle callbacks into a shared journal, so a test can read the
// order in which the scene called them.
class Recorder : public platform::Component {
public:
    std::string label = "r";
    platform::Ref<platform::GameObject> target;       // a reference to remap
    std::vector<platform::Ref<platform::Transform>> points;
    REFLECT(Recorder, label, target, points)

    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void Note(const char* what) { Journal().push_back(label + "." + what); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "pause" : "resume"); }
};

} // namespace testsupport
