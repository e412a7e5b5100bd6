#include "frontend/ads/AdButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Locale.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/TweenComponent.h"
#include "framework/app/App.h"
#include "framework/behaviours/Detection.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrPrefab.h"
#include "framework/managers/MgrResource.h"
#include "framework/managers/MgrTool.h"
#include "frontend/ads/AdServer.h"
#include "frontend/ads/AdView.h"
#include "frontend/screens/SystemLanguage.h"

namespace dinosea {

namespace {

constexpr float kRootDelay = 0.1f;
constexpr float kRearm = 0.3f;
constexpr std::size_t kIconBytes = 2 * 1024 * 1024;
constexpr int kIconSide = 2048;

// The first entry, or the second when the first is this game.
std::optional<int> FirstOther(const std::vector<int>& list, int own) {
    if (list.empty()) return std::nullopt;
    if (list[0] != own) return list[0];
    if (list.size() > 1) return list[1];
    return std::nullopt;
}

bool OffersAnotherApp(const std::vector<int>& list, int own) {
    return std::any_of(list.begin(), list.end(), [own](int id) { return id != own && id != 0; });
}

}  // namespace

bool AdButton::Choose(const AdMessage& message, std::optional<int>& chosen) {
    ExportType edition = App::MgrConfig()._ExportType;
    int own = App::MgrConfig()._AppID;
    chosen.reset();
    if (message.Type == 0) {
        const auto& list = message.List(edition);
        chosen = FirstOther(list, own);
        if (chosen == 0) chosen.reset();
        return OffersAnotherApp(list, own);
    }
    // The count comes from the configuration itself, never from an earlier scene's.
    AdView::_MaxNum = std::max(0, message.MaxNum(edition));
    std::vector<int> candidates;
    for (const auto& record : message.ADItemMessages)
        if (record.RandomAd && record.AppID != 0 && record.AppID != own &&
            !record.Link(edition).empty())
            candidates.push_back(record.AppID);
    if (AdView::_MaxNum == 0) {
        AdView::RandomList.clear();
        return true;  // the list opens empty and closes again
    }
    // Cutting to the count at random and then moving random entries to the front, as often as
    // the count says, draws a random selection in random order: one shuffle and a cut give the
    // same draw in time that grows with the candidates, whatever count the server sends.
    engine::Random& rnd = engine::Random::global();
    for (std::size_t i = candidates.size(); i > 1; --i)
        std::swap(candidates[i - 1],
                  candidates[static_cast<std::size_t>(rnd.range(0, static_cast<int>(i)))]);
    if (candidates.size() > static_cast<std::size_t>(AdView::_MaxNum))
        candidates.resize(static_cast<std::size_t>(AdView::_MaxNum));
    AdView::RandomList = candidates;
    chosen = FirstOther(candidates, own);
    return true;
}

void AdButton::on_start() {
    start_routine(IE_Start());
}

engine::Routine AdButton::IE_Start() {
    Detection::DetectionDeviceModel(_Ad.get(), Detection::DeviceType::Ad);
    auto& http = engine::Http::instance();
    if (!http.internet_reachable()) {
        engine::GameObject::destroy(&game_object());
        co_return;
    }
    // Nothing shows until there is something to tap: a button the server never filled in
    // would only be an empty frame that does nothing.
    ShowParts(false);
    chosen_.reset();
    const auto& country = engine::Engine::current().service<engine::Locale>().language().country;
    AdView::AdUrlRoot = AdServer::Root(App::MgrConfig()._ExportType, country);
    co_await engine::wait_seconds(kRootDelay);
    if (AdView::AdUrlRoot.empty()) co_return;

    std::string address = AdView::AdUrlRoot + "AdConfig.json?t=" +
                          engine::decimal_text(engine::Random::global().value());
    engine::Log::info("Ad configuration: " + address);
    engine::HttpOptions options;
    options.timeout_seconds = AdServer::Settings().TimeoutSeconds;
    auto op = http.get(address, options);
    co_await engine::wait_operation(op);
    if (!op->error().empty())
        engine::Log::warning("Ad configuration: " + op->error());
    else if (auto message = ReadAdMessage(op->body(), "AdConfig.json"))
        AdView::Message = std::move(message);
    // Nothing ever read, or nothing to show: the button stays as it is and does nothing.
    if (!AdView::Message || !Choose(*AdView::Message, chosen_)) co_return;

    if (chosen_) {
        for (const auto& record : AdView::Message->ADItemMessages)
            if (record.AppID == *chosen_) co_await wait_routine(start_routine(IE_ShowIcon(record)));
    }
    Arm();
}

engine::Routine AdButton::IE_ShowIcon(AdItemMessage record) {
    std::string url =
        AdServer::TextureUrl(AdView::AdUrlRoot, record.IconName(IsChineseSystem()), ".png");
    if (url.empty()) {
        engine::Log::warning("Ad icon of app " + std::to_string(record.AppID) +
                             ": its name is not a plain file name");
        co_return;
    }
    engine::Log::info("Ad icon: " + url);
    engine::HttpOptions options;
    options.timeout_seconds = AdServer::Settings().TimeoutSeconds;
    options.max_bytes = kIconBytes;
    auto op = engine::Http::instance().get_image(url, {kIconBytes, kIconSide}, options);
    co_await engine::wait_operation(op);
    auto img = op->take_image();
    if (!op->error().empty() || !img) {
        engine::Log::warning("Ad icon: " + op->error());
        co_return;
    }
    engine::GameObject* button = _Button.get();
    auto* tex = button ? button->get_component<engine::TextureWidget>() : nullptr;
    if (!tex) co_return;
    tex->set_image({img->width, img->height, std::move(img->rgba)});
    tex->width = static_cast<float>(img->width / 2);
    tex->height = static_cast<float>(img->height / 2);
    if (engine::GameObject* tween = _Tween.get())
        if (auto* t = tween->get_component<engine::TweenComponent>()) t->set_enabled(true);
}

void AdButton::ShowParts(bool shown) {
    for (engine::GameObject* part : game_object().children()) part->set_active(shown);
}

void AdButton::Arm() {
    engine::GameObject* button = _Button.get();
    if (!button) return;
    ShowParts(true);
    armed_ = true;
    engine::TapListener::get(*button).on_click.add(this,
                                                   [this](engine::GameObject&) { OnClick(); });
}

void AdButton::OnClick() {
    if (engine::GameObject* button = _Button.get())
        engine::TapListener::get(*button).on_click.clear();
    armed_ = false;
    App::MgrAudio().MultPlay("button_press", 1, 1);
    // One list at a time, whatever lies under it.
    if (engine::Http::instance().internet_reachable() && !AdView::IsOpen())
        App::MgrPrefab().CreatePackaged(AdView::kTemplate);
    App::MgrTool().YieldMethod(
        kRearm, [this] { Arm(); }, this);
}

ENGINE_COMPONENT(AdButton) {
    t.field("_Button", &AdButton::_Button);
    t.field("_Ad", &AdButton::_Ad);
    t.field("_Tween", &AdButton::_Tween);
}

}  // namespace dinosea
