#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widget.h"
#include "frontend/ads/AdMessage.h"

namespace dinosea {

// The list of the maker's other apps, one tile each, opened by the ad button.
class AdView : public engine::Component {
  public:
    static constexpr const char* kTemplate = "Ad/AdView";
    // The largest tile picture, in pixels each way; a tile is never laid out taller.
    static constexpr int kTileSide = 2048;

    // Shared by every scene of the run.
    static std::string AdUrlRoot;
    static int _MaxNum;
    static std::optional<AdMessage> Message;
    static std::vector<int> RandomList;

    engine::Ref<engine::GameObject> _Root;
    engine::Ref<engine::GameObject> _AdItem;   // tile to copy
    engine::Ref<engine::GameObject> _AdSpace;  // spacer to copy
    engine::Ref<engine::GameObject> _Close;
    engine::Ref<engine::GameObject> _MoveView;  // the scrolled content holding the tiles
    engine::Ref<engine::Widget> _BG;
    int pos = 0;

    // The apps the view lists: the random pick, or the edition's fixed list.
    static std::vector<int> Listed();
    static bool IsOpen();

    void on_start() override;

  private:
    void InitAdItems(const std::vector<int>& list);
    engine::Routine IE_AddTiles(std::vector<int> list);
    engine::GameObject* AddCopy(const engine::Ref<engine::GameObject>& original, float y);
    void AddTile(const AdItemMessage& record, float y);
    void FitContent();
    void Close();
};

}  // namespace dinosea
