#include "frontend/ads/AdView.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/Detection.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrPrefab.h"
#include "frontend/ads/AdItem.h"
#include "frontend/screens/SystemLanguage.h"

namespace dinosea {

std::string AdView::AdUrlRoot;
int AdView::_MaxNum = 0;
std::optional<AdMessage> AdView::Message;
std::vector<int> AdView::RandomList;

namespace {

constexpr float kTileInterval = 0.2f;

// The first record of an app; an id of 0 names no app, whatever a record without an id says.
const AdItemMessage* RecordOf(int id) {
    // The pointer returned leads into Message and is good only until Message is replaced, so
    // callers use it at once.
    if (id == 0 || !AdView::Message) return nullptr;
    for (const auto& record : AdView::Message->ADItemMessages)
        if (record.AppID == id) return &record;
    return nullptr;
}

// A tile taller than a picture may be is refused: a screen could never show it, and the
// list's running y would run out of range.
bool ShowsTile(const AdItemMessage& record, int height) {
    if (height >= 0 && height <= AdView::kTileSide) return true;
    engine::Log::warning("Ad tile of app " + std::to_string(record.AppID) + ": a height of " +
                         std::to_string(height) + " is not shown (0 to " +
                         std::to_string(AdView::kTileSide) + ")");
    return false;
}

}  // namespace

std::vector<int> AdView::Listed() {
    if (!Message) return {};
    // Type 0 selects the edition's fixed list, any other value the random pick. Either way the
    // caller gets a copy.
    if (Message->Type != 0) return RandomList;
    return Message->List(App::MgrConfig()._ExportType);
}

bool AdView::IsOpen() {
    return engine::GameObject::find_first_of_type<AdView>(true) != nullptr;
}

void AdView::on_start() {
    // Without a configuration the background is black. Channels run from 0 to 255 and are scaled
    // to 0 to 1; the configured alpha is ignored in favour of 1.
    AdColor c = Message ? Message->BGColor : AdColor{};
    if (engine::Widget* bg = _BG.get()) bg->color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
    Detection::DetectionDeviceModel(_Close.get(), Detection::DeviceType::AdClose);
    InitAdItems(Listed());
    // Closes when the finger goes down; the release is ignored so that Close does not run twice
    // for one tap.
    if (engine::GameObject* close = _Close.get())
        engine::TapListener::get(*close).on_press.add(this, [this](engine::GameObject&, bool down) {
            if (down) Close();
        });
}

void AdView::Close() {
    App::MgrAudio().MultPlay("button_press", 1, 1);
    App::MgrPrefab().Unload(&game_object(), 0);
}

void AdView::InitAdItems(const std::vector<int>& list) {
    if (list.size() == 1) {
        const AdItemMessage* record = RecordOf(list[0]);
        if (list[0] == App::MgrConfig()._AppID || !record) return;
        if (!ShowsTile(*record, record->TileHeight(IsChineseSystem()))) return;
        if (engine::GameObject* content = _MoveView.get()) {
            content->transform().set_local_position({0, 0, 0});
            if (auto* scroll = content->parent()->get_component<engine::ScrollArea>())
                scroll->scrolling_enabled = false;
        }
        AddTile(*record, 0);
        return;
    }
    AddCopy(_AdSpace, -10);
    pos = -20;
    start_routine(IE_AddTiles(list));
}

engine::Routine AdView::IE_AddTiles(std::vector<int> list) {
    bool chinese = IsChineseSystem();
    for (int id : list) {
        if (id == App::MgrConfig()._AppID || id == 0 || !Message) continue;
        for (const AdItemMessage& record : Message->ADItemMessages) {
            if (record.AppID != id) continue;
            int h = record.TileHeight(chinese);
            if (!ShowsTile(record, h)) continue;
            // In a wide type: however many tiles a list holds, the running y never wraps round.
            std::int64_t below = std::int64_t{pos} - h - 20;
            if (below < std::numeric_limits<int>::min()) co_return;
            AddTile(record, static_cast<float>(std::int64_t{pos} - h / 2));
            AddCopy(_AdSpace, static_cast<float>(std::int64_t{pos} - h - 10));
            pos = static_cast<int>(below);
            FitContent();
            co_await engine::wait_seconds(kTileInterval);
        }
    }
}

// Returns null when the original or the content is gone. The copy is activated explicitly, so the
// original can stay hidden as a pattern.
engine::GameObject* AdView::AddCopy(const engine::Ref<engine::GameObject>& original, float y) {
    engine::GameObject* source = original.get();
    engine::GameObject* content = _MoveView.get();
    if (!source || !content) return nullptr;
    engine::GameObject* copy = engine::GameObject::instantiate(*source, content);
    copy->transform().set_local_position({0, y, 0});
    copy->set_active(true);
    return copy;
}

void AdView::AddTile(const AdItemMessage& record, float y) {
    if (engine::GameObject* tile = AddCopy(_AdItem, y))
        if (auto* item = tile->get_component<AdItem>()) item->Load(record);
}

// pos is negative, so its opposite is the height used so far: -340 gives 340. Running this after
// each tile lets the scroll range grow with the list.
void AdView::FitContent() {
    engine::GameObject* content = _MoveView.get();
    if (!content || !content->parent()) return;
    if (auto* scroll = content->parent()->get_component<engine::ScrollArea>())
        scroll->content_size.y = static_cast<float>(-pos);
}

ENGINE_COMPONENT(AdView) {
    t.field("_Root", &AdView::_Root);
    t.field("_AdItem", &AdView::_AdItem);
    t.field("_AdSpace", &AdView::_AdSpace);
    t.field("_Close", &AdView::_Close);
    t.field("_MoveView", &AdView::_MoveView);
    t.field("_BG", &AdView::_BG);
    t.field("pos", &AdView::pos);
}

}  // namespace dinosea
