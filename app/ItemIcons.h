#pragma once

#include <filesystem>

namespace platform {
class Scene;
} // namespace platform

namespace app {

// The developer tool behind --render-icons: one picture of every item the levels' bars
// offer, drawn by the game from the item's own template, as "<item name> Icon.png" in
// `folder` (which is made if missing). The bar entries show these pictures. Returns the
// process exit code: 0 done, 1 when no window could be opened or a file not written.
int RenderItemIcons(const platform::Scene& scene, const std::filesystem::path& folder,
                    const std::filesystem::path& pictureFolder);

} // namespace app
