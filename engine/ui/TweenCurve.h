#pragma once

namespace engine {

// How a tween component moves from its start to its end.
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
// What it does at the end: stop, start over, or turn round.
enum class TweenStyle { Once, Loop, PingPong };

// The eased value of a factor in 0..1, with ease(m, 0) = 0 and ease(m, 1) = 1.
float ease(TweenMethod method, float factor);

}  // namespace engine
