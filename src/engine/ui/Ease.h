#pragma once

namespace engine::ui {

// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; Back and Elastic
// overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
};

// `t` is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace engine::ui
