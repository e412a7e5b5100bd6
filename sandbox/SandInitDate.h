#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "sandbox/TankSaveFiles.h"

namespace dinosea {

class ItemCtr;
class MenuShow;

// The aquarium's scene root: the tank's item lists and their templates, the caps, the whale
// groups, the flags that let touches through, the first-use guide, the music, and the save and
// restore of the tank.
class SandInitDate : public engine::Component {
  public:
    using ItemList = std::vector<engine::Ref<engine::GameObject>>;
    using WhaleGroup = std::vector<engine::Ref<ItemCtr>>;

    std::string tiddlerFile = "tiddleFile.txt";
    std::string lunkerFile = "lunkerFile.txt";
    std::string coralFile = "coralFile.txt";
    std::string decorateFile = "decorateFile.txt";
    engine::Ref<engine::GameObject> firstUI;
    float camLeftX = 0;
    int lunkerSum = 0;
    int tiddlerSum = 0;
    ItemList lunkerList;
    ItemList tiddlerList;
    ItemList coratList;
    ItemList decorateList;
    engine::Ref<engine::GameObject> tiddlePrefabs;
    engine::Ref<engine::GameObject> lunkerPrefabs;
    engine::Ref<engine::GameObject> coratePrefabs;
    engine::Ref<engine::GameObject> decoratPrefabs;
    WhaleGroup buleWhale;
    WhaleGroup killerWhale;
    WhaleGroup otherWhale;
    std::vector<engine::Ref<engine::GameObject>> chinaSaveSprite;
    std::vector<engine::Ref<engine::GameObject>> engSaveSprite;
    engine::Ref<engine::GameObject> chiBg;
    engine::Ref<engine::GameObject> engBg;
    engine::Ref<engine::GameObject> entirBg;
    engine::Ref<MenuShow> menuShow;
    engine::Ref<engine::GameObject> _fingerGuide1;
    engine::Ref<engine::GameObject> _fingerGuide2;
    engine::Ref<engine::Collider> _ScrenceSliderCo;
    engine::Ref<engine::Collider> _MeunSliderCo;
    bool isControl = false;
    bool isMenuControl = false;
    bool isOpenDownAudio = false;
    bool isOpenTutorial = false;

    // True once the saved tank has been put back and the scene has faded in.
    bool restored() const { return restored_; }

    void on_start() override;

    void Save();
    SavedItem SaveObject(engine::GameObject& obj) const;
    engine::Routine LoadTiddle();
    engine::GameObject* LoadObject(const SavedItem& item, engine::GameObject* pfab,
                                   ItemList& addlist);

    void PriLunkPlayAudio(const std::string& wayname, float time, float repeat);
    void PriLunkCancleAudio(const std::string& wayname);
    void BlueWhaleAudio();
    void KillerWhaleAudio();
    void OtherWhaleAudio();

    // --- used by the tank's items ---
    // Takes an item off its list (and a big fish out of its whale group).
    void Forget(ItemCtr& item);
    // Sends the oldest entries away while the list holds `cap` or more.
    void EvictOverCap(ItemList& list, int cap);
    void JoinWhaleGroup(ItemCtr& whale);
    // The first pull-out ends the guide; every control opens 0.1 s later.
    void EndTutorial();
    void OpenAllControl();
    void OpenControl();
    void OpenMenuControl();
    // 0.4 s after the restore: the bar's reveal, and landings may sound again.
    void StartBarReveal();

    std::vector<SavedKind> TankKinds() const;

  private:
    struct Kind {
        const std::string* file;
        const char* countTag;
        ItemList* list;
        engine::GameObject* templates;
        int restoreCap;
    };
    std::vector<Kind> RestoreOrder();
    engine::Routine IE_BgLoop();
    engine::Routine IE_Tutorial();
    engine::Routine LoopSprite(std::vector<engine::Ref<engine::GameObject>> frames);
    void LoadAnim();
    void CompleteRestore(bool nothingSaved);
    WhaleGroup* GroupOf(int slot, int& limit, const char*& method, float& first, float& every);

    bool restored_ = false;
};

}  // namespace dinosea
