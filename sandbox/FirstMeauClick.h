#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace dinosea {

class DragLoopList;
class DragCameraMove;
class SandInitDate;

// One category tab of the item bar: a tap shows its strip of items (filled from the kind's
// templates the first time), a press on it pans the camera.
class FirstMeauClick : public engine::Component {
  public:
    engine::Ref<engine::GameObject> clonePrefabParent;
    engine::Ref<engine::GameObject> subParentTrans;
    engine::Color clickBgColor{1, 1, 1, 204 / 255.0f};
    engine::Color otherBgColor{16 / 255.0f, 66 / 255.0f, 127 / 255.0f, 204 / 255.0f};
    std::vector<engine::Ref<engine::GameObject>> firstList;
    std::vector<engine::Ref<engine::GameObject>> secondList;
    std::vector<std::string> birtName{"Coral", "Decorate", "tiddle", "Fish", "Food"};
    engine::Ref<engine::GameObject> whiteObj;
    engine::Ref<engine::GameObject> blueObj;
    engine::Ref<engine::SpriteRenderer> m_sprite;
    engine::Ref<engine::GameObject> parent;
    bool isClone = false;
    engine::Ref<DragLoopList> sliderCtr;
    engine::Ref<DragCameraMove> screneMove;
    engine::Ref<SandInitDate> _SandInitData;
    int FingerPosIndex = 0;
    float subPosX = 0;
    engine::Ref<engine::GameObject> _Second;
    bool isFinshAni = true;

    void on_start() override;
    void ShowMenu();
    void CloneSubObj(const std::string& name, float posx);
    void OnTap();
    void OnPress(bool down);
    void OpenFingerHelp();

  private:
    void Select();
    void SetLook(bool selected);
    engine::Routine ButtonAni();
};

}  // namespace dinosea
