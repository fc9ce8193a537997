/*
 * Reads the interface font and bakes the glyphs of a scene's texts ahead of drawing. Load comes
 * first, because BakeTextsOf does nothing while no face is loaded.
 */
#include "platform/backend/sdl/PreparedFont.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace platform::sdl {

void PreparedFont::Load() {
    std::string error;
    if (font.Load(std::vector<std::string>{Font::kDisplayPath, Font::kDefaultPath}, error)) {
        // Loading succeeds with a single readable face, so a lost one shows only in the count.
        if (font.faceCount() < 2)
            warning = "render: only one of the interface fonts could be read (" + std::string(Font::kDisplayPath) + ", " +
                      Font::kDefaultPath + ")";
    } else {
        warning = "render: " + error + "; texts are not drawn";
    }
}

void PreparedFont::BakeTextsOf(const Scene& scene) {
    if (!font.loaded()) return;
    for (const GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy()) continue;
        if (const auto* text = object->GetComponent<Text>(); text && text->enabled()) font.BakeGlyphsOf(text->text);
    }
}

} // namespace platform::sdl
