/*
 * Averages frame times over a sample of real time, writes the reading to a label, and builds the
 * objects that show it. OnUpdate adds to running sums, which are cleared after each reading.
 * Create puts the component on the root object, while F3 switches only the panel below it.
 */
#include "Core/DevTools/FrameRateDisplay.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Core::DevTools {

void FrameRateDisplay::OnUpdate() {
    platform::Scene& s = scene();
    if (s.input.GetKeyDown("F3") && Panel) Panel->SetActive(!Panel->activeSelf());
    // The frame that has just ended: its real length and the part of it not spent drawing.
    _frameSeconds += s.time.realDeltaTime;
    _logicSeconds += s.time.logicRealTime;
    ++_frames;
    // The second test keeps a SampleSeconds of zero or less from leading to a division by a zero
    // sum.
    if (_frameSeconds < SampleSeconds || _frameSeconds <= 0.0 || !Label) return;
    // 30 frames in 0.5 s with 0.1 s of logic read as 60 fps, 16.7 ms and logic 20%.
    const double frame = _frameSeconds / _frames;
    char text[96];
    std::snprintf(text, sizeof text, "%.0f fps\n%.1f ms\nlogic %.0f%%", 1.0 / frame, frame * 1000.0,
                  100.0 * _logicSeconds / _frameSeconds);
    Label->text = text;
    // Time beyond SampleSeconds is dropped, not carried over, so each reading covers its own
    // frames only.
    _frameSeconds = _logicSeconds = 0.0;
    _frames = 0;
}

FrameRateDisplay& FrameRateDisplay::Create(platform::Scene& scene, bool shown) {
    platform::GameObject* root = scene.CreateGameObject("Frame Rate");
    root->AddComponent<platform::Canvas>()->sortingOrder = 10000;
    root->AddComponent<platform::RectTransform>();

    platform::GameObject* panel = scene.CreateGameObject("Panel", &root->transform());
    auto* rect = panel->AddComponent<platform::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
    // Under the gameplay view's top bar, left of the stage captions.
    rect->anchoredPosition = {12.0f, -236.0f};
    rect->sizeDelta = {196.0f, 128.0f};
    auto* background = panel->AddComponent<platform::Image>();
    background->color = {0.05f, 0.05f, 0.08f, 0.72f};
    background->raycastTarget = false; // the counter never takes a touch meant for the game

    platform::GameObject* label = scene.CreateGameObject("Counter", &panel->transform());
    auto* labelRect = label->AddComponent<platform::RectTransform>();
    labelRect->anchorMin = {0.0f, 0.0f};
    labelRect->anchorMax = {1.0f, 1.0f};
    // The anchors span the panel and the negative size insets the text: 196 - 20 = 176 wide, 128 -
    // 12 = 116 high.
    labelRect->sizeDelta = {-20.0f, -12.0f};
    auto* text = label->AddComponent<platform::Text>();
    // Placeholder in the layout of a real reading, shown until the first sample is complete.
    text->text = "-- fps\n-- ms\nlogic --%";
    text->fontSize = 30.0f;
    text->alignment = "left";
    text->color = {0.7f, 1.0f, 0.6f, 1.0f};
    text->wrap = false;

    auto* display = root->AddComponent<FrameRateDisplay>();
    display->Panel = platform::Ref<platform::GameObject>(panel);
    display->Label = platform::Ref<platform::Text>(text);
    panel->SetActive(shown);
    return *display;
}

} // namespace Core::DevTools
