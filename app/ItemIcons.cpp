/*
 * Collects the distinct items offered by the bars of the levels and has them drawn to PNG files in
 * one batch. The work runs in a fixed order: find the levels, make the folder, build the picture
 * list, choose the viewing angle, render. A failure at any of these steps that can fail prints one
 * line and returns 1.
 */
#include "app/ItemIcons.h"

#include <cstdio>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "_GAME/Item/ItemRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "platform/backend/sdl/ObjectPictures.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace app {

int RenderItemIcons(const platform::Scene& scene, const std::filesystem::path& folder,
                    const std::filesystem::path& pictureFolder) {
    const auto* levels = scene.FindObjectOfType<GAME::Level::LevelFeature>();
    if (!levels) {
        std::fprintf(stderr, "tidyroom: --render-icons: the scene has no levels\n");
        return 1;
    }
    std::error_code failed;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        std::fprintf(stderr, "tidyroom: --render-icons: cannot make %s\n", folder.string().c_str());
        return 1;
    }

    // One picture per item, the first template of that name: entries of several levels
    // may offer the same item.
    std::vector<platform::sdl::ObjectPicture> pictures;
    std::set<std::string> names;
    for (const auto& level : levels->AllLevels) {
        if (!level) continue;
        for (const auto& entry : level->ScrollBarUiItems) {
            if (!entry || !entry->ItemPrefab) continue;
            const platform::GameObject& item = entry->ItemPrefab->gameObject();
            // Names are compared across levels: if two bars offer "Lamp", the second is passed
            // over, even where its template differs, and one "Lamp Icon.png" results.
            if (!names.insert(item.name).second) continue;
            // Keeps the address of the template, so the scene's objects must stay alive until the
            // rendering is done.
            pictures.push_back({&item, folder / (item.name + " Icon.png")});
        }
    }

    // Seen as the room is seen: the main camera takes the virtual camera's angle once
    // the rig runs, which it has not yet.
    platform::sdl::ObjectPictureSettings settings;
    // With neither camera in the scene, the angle stays at the default of the settings.
    if (const auto* rig = scene.FindObjectOfType<platform::VirtualCamera>())
        settings.cameraEuler = rig->transform().eulerAngles();
    else if (const platform::Camera* camera = platform::Camera::Main(scene))
        settings.cameraEuler = camera->transform().eulerAngles();
    settings.pictureFolder = pictureFolder;
    std::string error;
    if (!platform::sdl::RenderObjectPictures(pictures, settings, error)) {
        std::fprintf(stderr, "tidyroom: --render-icons: %s\n", error.c_str());
        return 1;
    }
    for (const auto& picture : pictures) platform::Log::Info("render-icons: wrote " + picture.file.string());
    return 0;
}

} // namespace app
