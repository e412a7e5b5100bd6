#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace dinosea {

// Sound hooks for animation events, each taking a clip name. The "visible" ones stay silent
// while the object's sprite is off screen.
class AE_Audio : public engine::Component {
  public:
    void on_start() override;

    void AE_DefaultPlayAudio(const std::string& audioName);
    void AE_DefaultMultPlayAudio(const std::string& audioName);
    void AE_PlayAudio(const std::string& audioName);
    void AE_MultPlayAudio(const std::string& audioName);
    void AE_StopAudio(const std::string& audioName);
    void AE_PlayLoopAudio(const std::string& audioName);
    // One of several names separated by blanks, at random.
    void AE_PlayRandomAudio(const std::string& audioNames);

  private:
    bool Visible() const { return m_Sprite && m_Sprite->is_visible(); }

    engine::Ref<engine::SpriteRenderer> m_Sprite;
};

}  // namespace dinosea
