#pragma once

#include <string>
#include <vector>

namespace platform {
class Scene;
}

namespace app {

// `tidyroom --check-content`: every level of the loaded list looked over for what would
// make it unplayable or ugly. One line per problem, each starting with the level's name
// ("Level 3: bar item \"Lamp Entry\" has no snap place that accepts it"); none when all
// is well. Reads the level templates only: nothing is spawned or started.
class ContentCheck {
public:
    // The phone's portrait screen: the start view must fill it with the room.
    static constexpr float kAspect = 1080.0f / 1920.0f;

    static std::vector<std::string> Run(platform::Scene& scene);
};

} // namespace app
