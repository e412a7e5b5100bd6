#include "frontend/ads/AdItem.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/net/Http.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "frontend/ads/AdServer.h"
#include "frontend/ads/AdView.h"
#include "frontend/dialogs/NumLockView.h"
#include "frontend/screens/SystemLanguage.h"

namespace dinosea {

namespace {
constexpr std::size_t kTileBytes = 8 * 1024 * 1024;
}  // namespace

void AdItem::on_create() {
    // A widget assigned in the data takes precedence over the one on this object.
    if (!m_Tex) m_Tex = game_object().get_component<engine::TextureWidget>();
}

void AdItem::Load(const AdItemMessage& record) {
    m_Message = record;
    // The placeholder has the height given by the record until the picture arrives; then it is
    // destroyed and the picture's own size counts.
    if (engine::GameObject* empty = _Empty.get())
        if (auto* w = empty->get_component<engine::Widget>())
            w->height = static_cast<float>(record.TileHeight(IsChineseSystem()));
    start_routine(IE_Load());
}

engine::Routine AdItem::IE_Load() {
    std::string url =
        AdServer::TextureUrl(AdView::AdUrlRoot, m_Message.TileName(IsChineseSystem()), ".jpg");
    if (url.empty()) {
        engine::Log::warning("Ad tile of app " + std::to_string(m_Message.AppID) +
                             ": its picture name is not a plain file name");
        co_return;
    }
    engine::HttpOptions options;
    options.timeout_seconds = AdServer::Settings().TimeoutSeconds;
    options.max_bytes = kTileBytes;
    float pause = 1;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        auto op = engine::Http::instance().get_image(url, {kTileBytes, AdView::kTileSide}, options);
        co_await engine::wait_operation(op);
        if (auto img = op->take_image(); op->error().empty() && img) {
            if (engine::TextureWidget* tex = m_Tex.get()) {
                tex->set_image({img->width, img->height, std::move(img->rgba)});
                tex->width = static_cast<float>(img->width);
                tex->height = static_cast<float>(img->height);
            }
            if (engine::GameObject* empty = _Empty.get()) engine::GameObject::destroy(empty);
            if (engine::GameObject* loading = _Loading.get()) engine::GameObject::destroy(loading);
            loaded_ = true;
            engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
                OnClick();
            });
            co_return;
        }
        engine::Log::warning("Ad tile " + url + ": " + op->error());
        if (attempt == kTries) break;
        co_await engine::wait_seconds(pause);
        pause *= 2;
    }
}

void AdItem::OnClick() {
    // While the number gate is open, further taps are ignored so that a second gate is not
    // requested.
    if (!loaded_ || NumLockView::IsOpen()) return;
    App::MgrAudio().MultPlay("button_press", 1, 1);
    ExportType edition = App::MgrConfig()._ExportType;
    std::string link = m_Message.Link(edition);
    // The link comes from the downloaded configuration, so it is checked against this edition
    // before anything is opened or the gate appears.
    if (!AdServer::IsAllowedLink(edition, link)) {
        engine::Log::warning("Ad tile of app " + std::to_string(m_Message.AppID) + ": the link \"" +
                             link + "\" is not a store page of this edition");
        return;
    }
    if (edition != ExportType::ApplePay) return OpenLink(link);
    // The link is captured by value and OpenLink needs no object, so the gate can run this after
    // OnClick has returned, even if the tile no longer exists.
    NumLockView::Open([link] { OpenLink(link); });
}

void AdItem::OpenLink(const std::string& link) {
    engine::Host::instance().open_url(link);
}

ENGINE_COMPONENT(AdItem) {
    t.field("_Empty", &AdItem::_Empty);
    t.field("_Loading", &AdItem::_Loading);
    t.field("m_Tex", &AdItem::m_Tex);
}

}  // namespace dinosea
