#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace dinosea {

// A texture on a quad whose `_FixedBorder` edge stays put while the opposite edge follows
// `_Pos`, like a gauge: the picture is cut, not stretched. It works in world offsets, so the
// object is meant to be neither turned nor scaled.
class FillSprite : public engine::Component {
  public:
    enum class FixedBorder { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    FixedBorder _FixedBorder = FixedBorder::Left;
    std::string _Tex;  // sprite name
    engine::Ref<engine::GameObject> _Pos;
    float m_Rate = 1;

    void on_start() override;
    void on_frame() override;

    // Builds the full quad for the texture, at 100 pixels a world unit.
    void Create();

  private:
    void Fill();

    engine::MeshRenderer* m_Mesh = nullptr;
    FixedBorder m_LastFB = FixedBorder::Left;
    std::string m_LastTex;
    engine::Vec3 m_Pos;
    std::vector<engine::Vec3> m_Vs;
    std::vector<engine::Vec2> m_UVs;
    float m_Width = 0;
    float m_Height = 0;
};

}  // namespace dinosea
