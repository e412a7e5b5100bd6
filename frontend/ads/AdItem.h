#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextureWidget.h"
#include "frontend/ads/AdMessage.h"

namespace dinosea {

// One promoted app in the list: its big picture, downloaded when the tile is added; a tap
// opens the app's store page.
class AdItem : public engine::Component {
  public:
    // A failed picture is asked for again after 1, 2 and 4 s, then given up.
    static constexpr int kTries = 4;

    engine::Ref<engine::GameObject> _Empty;
    engine::Ref<engine::GameObject> _Loading;
    AdItemMessage m_Message;
    engine::Ref<engine::TextureWidget> m_Tex;

    void Load(const AdItemMessage& record);
    bool Loaded() const { return loaded_; }

    void on_create() override;
    void OnClick();

  private:
    engine::Routine IE_Load();
    static void OpenLink(const std::string& link);

    bool loaded_ = false;
};

}  // namespace dinosea
