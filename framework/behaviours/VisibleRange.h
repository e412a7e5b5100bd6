#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A marker that keeps `_Target` (its parent, when unset) active only while the marker is on
// screen. Markers move under one shared "Visible Root" object so they stay where they were put
// whatever the target does; their names show whether they are seen.
class VisibleRange : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _Target;
    std::string m_StartName;

    void on_start() override;
    void on_became_visible() override;
    void on_became_invisible() override;

    // The shared parent of every marker, made when first needed in each scene.
    static engine::GameObject* VisibleRoot();

  private:
    void Switch(bool visible);
};

}  // namespace dinosea
