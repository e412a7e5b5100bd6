// Joining the tank at the pull-out: lists, caps, drawing order, whale groups and ambience.
#include "engine/core/GameObject.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "sandbox/ItemCtr.h"
#include "sandbox/SandInitDate.h"

namespace dinosea {

namespace {

// Fewer than 8 items start no sound, 8 to 16 the low clip and 17 or more the high one. Each new
// item in range calls Play again, so the 8th and the 9th both ask for the low clip.
void PlayAmbience(std::size_t count, float lowVolume, float highVolume, const char* low,
                  const char* high) {
    if (count >= 8 && count <= 16) App::MgrAudio().Play(low, true, lowVolume, 1);
    if (count > 16) App::MgrAudio().Play(high, true, highVolume, 1);
}

// Fish are drawn in list order, the newest in front: order = index + base (+ its own offset).
void Renumber(const SandInitDate::ItemList& list, int base, bool withSpecialLayer) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An empty entry is skipped but still uses up its index, so the fish behind it keep their
        // places.
        auto* fish = list[i] ? list[i]->get_component<ItemCtr>() : nullptr;
        if (!fish) continue;
        // Index 3 with base -50 and specialLayer 2 gives -45. The value is stored even without a
        // skeleton, and ReleaseInTank puts it back after a drag.
        fish->lastOderSort =
            static_cast<int>(i) + base + (withSpecialLayer ? fish->specialLayer : 0);
        if (fish->m_skeletAnim) fish->m_skeletAnim->sorting_order = fish->lastOderSort;
    }
}

}  // namespace

void ItemCtr::RegisterWithTank() {
    SandInitDate* root = _SandInitData.get();
    if (!root) return;
    engine::Ref<engine::GameObject> self(&game_object());
    switch (_kindType) {
        case kindType::coral:
            root->coratList.push_back(self);
            PlayAmbience(root->coratList.size(), 1, 1, "6_amb1", "6_amb2");
            break;
        case kindType::decoration:
            root->decorateList.push_back(self);
            PlayAmbience(root->decorateList.size(), 1, 1, "6_amb1", "6_amb2");
            break;
        case kindType::tiddler: {
            auto& list = root->tiddlerList;
            list.push_back(self);
            // The cap is applied first, so that numbering and ambience work on the list as it
            // stands afterwards.
            root->EvictOverCap(list, root->tiddlerSum);
            Renumber(list, -200, false);
            // Both ranges use the same clip; from the 17th fish on, only its volume rises from 0.5
            // to 1.
            PlayAmbience(list.size(), 0.5f, 1, "6_amb3", "6_amb3");
            break;
        }
        case kindType::lunker: {
            auto& list = root->lunkerList;
            list.push_back(self);
            root->EvictOverCap(list, root->lunkerSum);
            Renumber(list, -50, true);
            root->JoinWhaleGroup(*this);
            break;
        }
        case kindType::food:
            break;
    }
}

}  // namespace dinosea
