/*
 * Turns raw progress into eased progress with tweeny's easing functions. Each curve is run from 0
 * to 1, so the result serves as a blend factor for values of any type. At t = 0.5, for example,
 * InQuad gives 0.25 and OutQuad gives 0.75.
 */
#include "platform/tween/Ease.h"

#include <cstdint> // tweeny's headers use the fixed-width types without including this
#include <tweeny/easing.h>

namespace platform {

float Evaluate(Ease ease, float t) {
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear: return easing::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad: return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad: return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad: return easing::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic: return easing::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic: return easing::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic: return easing::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine: return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine: return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine: return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack: return easing::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack: return easing::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack: return easing::backInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that matches no enumerator, which then moves linearly.
    return t;
}

} // namespace platform
