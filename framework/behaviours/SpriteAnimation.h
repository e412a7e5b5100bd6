#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteWidget.h"

namespace dinosea {

// A frame animation on a UI sprite. Its atlas is the folder of the sprite it shows
// (Resources/Textures/<folder>/); the frames are the sprites there whose names start with
// `m_Prefix`, in name order, so frame numbers are written with leading zeros.
class SpriteAnimation : public engine::Component {
  public:
    enum class LastFrameType { Null = 0, Empty = 1, FirstFrame = 2 };

    float m_Delay = 0;
    std::string m_Prefix;
    bool m_Loop = true;
    bool m_AutoPlay = true;
    bool m_StartHide = false;
    bool m_PixelPerfect = false;
    LastFrameType m_LastFrameType = LastFrameType::Null;
    float m_DefaultDelta = 0.1f;
    int m_StartFrame = 0;
    std::vector<float> m_FixedDeltas;
    bool _Active = false;
    int _Index = 0;
    engine::Ref<engine::SpriteWidget> _Sprite;
    std::vector<std::string> _SpriteNames;
    float _TempDelta = 0;
    bool _IsForward = true;

    const std::string& m_NamePrefix() const { return m_Prefix; }
    void set_m_NamePrefix(const std::string& prefix);
    bool m_IsPlaying() const { return _Active; }
    bool m_IsHide() const;

    void on_start() override;
    void on_frame() override;

    void Play(bool isForward);
    void Stop();
    void Stop(int frame);
    void Pause() { _Active = false; }
    void EndPause() { _Active = true; }
    void Appear();
    void Disappear();
    void RebuildSpriteList();
    void FixDeltas();

  private:
    void Show(int frame);
    float DeltaOf(int frame) const;
    void SetAlpha(float alpha);
    std::string m_Atlas;
    std::size_t m_AutoDeltas = 0;  // how many deltas FixDeltas filled in, 0 for authored ones
};

}  // namespace dinosea
