#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

// An edge marker under the camera that sits in a bottom corner of the screen and points its
// arrow at something the child should look for; it changes corner when the target is far off
// to the other side.
class AvatarRote : public engine::Component {
  public:
    engine::Ref<engine::GameObject> seaTurtle;
    engine::Ref<engine::GameObject> arrow;
    engine::Vec2 camPosLeft;
    engine::Vec2 camPosRight;
    float roteZ = 0;
    float screnWith = 0;
    bool isInitPos = false;

    void on_start() override;
    void on_physics_step() override;

    // Fades the marker out and removes it.
    void GameDestroy();

  private:
    void PlaceAt(engine::Vec2 corner, engine::Vec2 offset);
    void FadePictures(float to);
    void ReadCorners();
};

}  // namespace dinosea
