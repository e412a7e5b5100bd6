#include "frontend/ads/FixAdView.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/WidgetPanel.h"

namespace dinosea {

FixAdView::Rect FixAdView::PanelRect(float screen_width, float screen_height, float title_height) {
    float hv = screen_height * 1024 / screen_width;
    return {0, -hv / 2 - title_height / 2, 2000, hv - title_height};
}

void FixAdView::on_start() {
    auto* root = game_object().get_component_in_parent<engine::UiRoot>();
    if (!root) return;
    engine::Vec2 ui = root->virtual_size();
    Rect r = PanelRect(ui.x, ui.y, m_TitleHeight);
    // The rectangle is measured from the top edge; the panel sits at the root's centre.
    game_object().transform().set_local_position({r.x, ui.y / 2 + r.y, 0});
    if (auto* panel = game_object().get_component<engine::WidgetPanel>())
        panel->clip_size = {r.width, r.height};
    if (auto* scroll = game_object().get_component<engine::ScrollArea>()) {
        scroll->view_size = {r.width, r.height};
        // The tiles hang down from the top of the panel, unless the list centres its only one.
        if (scroll->scrolling_enabled)
            if (engine::GameObject* content = scroll->content.get())
                content->transform().set_local_position({0, r.height / 2, 0});
    }
}

ENGINE_COMPONENT(FixAdView) {
    t.field("m_TitleHeight", &FixAdView::m_TitleHeight);
}

}  // namespace dinosea
