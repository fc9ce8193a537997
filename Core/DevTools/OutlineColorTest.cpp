/*
 * Derives the colour's index from the scene clock, wrapping round the list, and touches the
 * outline and caption only when that index changes.
 */
#include "Core/DevTools/OutlineColorTest.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Outline.h"

namespace Core::DevTools {

void OutlineColorTest::OnUpdate() {
    auto* outline = GetComponent<platform::Outline>();
    if (!outline || Colors.empty()) return;
    // With StepSeconds 2 and three colours, time 7 gives 3.5 steps, cut to 3, and 3 % 3 is index
    // 0.
    const double steps = scene().time.time / std::max(StepSeconds, 0.01f);
    const int index = static_cast<int>(static_cast<long long>(steps) % static_cast<long long>(Colors.size()));
    if (index == _shown) return;
    _shown = index;
    const glm::vec4 color = Colors[static_cast<std::size_t>(index)];
    outline->SetEnabled(true);
    outline->front.lineColor = outline->back.lineColor = color;
    if (Caption) {
        // Names may be shorter than Colors; the caption then shows the number alone.
        const std::string name = static_cast<std::size_t>(index) < Names.size() ? Names[static_cast<std::size_t>(index)] : "";
        Caption->text = "Outline colour " + std::to_string(index + 1) + " of " + std::to_string(Colors.size()) +
                        (name.empty() ? "" : ": " + name);
    }
}

} // namespace Core::DevTools
