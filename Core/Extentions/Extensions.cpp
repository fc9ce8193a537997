/*
 * Implements small setters that act on the object passed in and keep no state between calls.
 * Widgets are switched as components, scene objects as a whole, and buttons only through their
 * interactable flag. The position and rotation setters change one part and keep the rest, going
 * through With where the platform takes a whole vector.
 */
#include "Core/Extentions/Extensions.h"

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Core::Extentions {

using platform::Transform;

namespace {

// The token of the one listener Action leaves; the button is the owner that matters.
const char kActionToken = 0;

// Works on a copy, so the caller's vector stays as it was; axis is 0, 1 or 2 for x, y or z. Axis 1
// and value 9 turn (1, 2, 3) into (1, 9, 3).
glm::vec3 With(glm::vec3 v, int axis, float value) {
    v[axis] = value;
    return v;
}

} // namespace

void Extensions::Action(platform::Button& button, std::function<void()> action) {
    // Without the clearing, a second call would add to the first and one click would run both
    // actions.
    button.onClick.Clear();
    button.onClick.Add(&kActionToken, std::move(action));
}

void Extensions::Activate(platform::Button& button) { button.interactable = true; }
void Extensions::Deactivate(platform::Button& button) { button.interactable = false; }

void Extensions::On(platform::Canvas& canvas) { canvas.SetEnabled(true); }
void Extensions::Off(platform::Canvas& canvas) { canvas.SetEnabled(false); }
void Extensions::On(platform::Image& image) { image.SetEnabled(true); }
void Extensions::Off(platform::Image& image) { image.SetEnabled(false); }
void Extensions::On(platform::Text& text) { text.SetEnabled(true); }
void Extensions::Off(platform::Text& text) { text.SetEnabled(false); }
void Extensions::On(platform::GameObject& object) { object.SetActive(true); }
void Extensions::Off(platform::GameObject& object) { object.SetActive(false); }

void Extensions::SetXPosition(Transform& t, float value) { t.SetPosition(With(t.position(), 0, value)); }
void Extensions::SetYPosition(Transform& t, float value) { t.SetPosition(With(t.position(), 1, value)); }
void Extensions::SetZPosition(Transform& t, float value) { t.SetPosition(With(t.position(), 2, value)); }
// The local position is a plain field, so a single coordinate can be assigned without With.
void Extensions::SetXLocalPosition(Transform& t, float value) { t.localPosition.x = value; }
void Extensions::SetYLocalPosition(Transform& t, float value) { t.localPosition.y = value; }
void Extensions::SetZLocalPosition(Transform& t, float value) { t.localPosition.z = value; }

// Each call reads and writes all three angles, so setting two axes in turn makes the second start
// from what the first reads back as.
void Extensions::SetXRotation(Transform& t, float degrees) { t.SetEulerAngles(With(t.eulerAngles(), 0, degrees)); }
void Extensions::SetYRotation(Transform& t, float degrees) { t.SetEulerAngles(With(t.eulerAngles(), 1, degrees)); }
void Extensions::SetZRotation(Transform& t, float degrees) { t.SetEulerAngles(With(t.eulerAngles(), 2, degrees)); }
void Extensions::SetXLocalRotation(Transform& t, float degrees) {
    t.SetLocalEulerAngles(With(t.localEulerAngles(), 0, degrees));
}
void Extensions::SetYLocalRotation(Transform& t, float degrees) {
    t.SetLocalEulerAngles(With(t.localEulerAngles(), 1, degrees));
}
void Extensions::SetZLocalRotation(Transform& t, float degrees) {
    t.SetLocalEulerAngles(With(t.localEulerAngles(), 2, degrees));
}

} // namespace Core::Extentions
