#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PositionTween.h"

namespace dinosea {

// One hand of a slide hint: the hand slides, its press tween dips the inner part, the finger
// squeezes and the touch mark appears under it.
struct MyFinger {
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::PositionTween> depthTween;
    engine::Ref<engine::GameObject> finger;
    engine::Ref<engine::GameObject> fingerPoint;
};

// A slide hint: its hands press, slide by `length` along their own x in `duration` seconds,
// one after another, and start over for as long as the hint lives.
class FingerGuideSlide : public engine::Component {
  public:
    enum class SlideMode { Curve = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

    SlideMode _SlideMode = SlideMode::Curve;
    float length = 10;
    float depth = 3;
    float duration = 1;
    std::vector<MyFinger> myFinger;

    void on_start() override;

    // Grows the hands in and starts the slide loop; a second show starts it over rather than
    // running a second loop beside the first.
    void FingerGuideShow();
    void FingerGuideDestroy();

  private:
    engine::Routine IE_Slide();
    void TipResetting();

    bool m_Shown = false;
    engine::RoutineHandle m_Slide;
};

}  // namespace dinosea

namespace engine {

// {"hand": object, "depthTween": component, "finger": object, "fingerPoint": object}
template <>
struct FieldCodec<dinosea::MyFinger> {
    static const char* type_name() { return "finger"; }
    static void read(const nlohmann::json& j, dinosea::MyFinger& v, FieldContext& ctx);
    static nlohmann::json write(const dinosea::MyFinger& v, FieldContext& ctx);
};

}  // namespace engine
