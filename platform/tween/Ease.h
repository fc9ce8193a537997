#pragma once

namespace platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
                  InBack, OutBack, InOutBack };

// Eased progress for raw progress t in [0, 1]. Back eases overshoot outside [0, 1].
float Evaluate(Ease ease, float t);

} // namespace platform
