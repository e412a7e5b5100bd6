/*
 * Runs the ad button, its list of tiles and the link rules in a live scene against a loopback
 * server, stepping frames in real time. A test builds a map from path to answer, hands it to
 * AdRun, adjusts the edition or the network, and then calls settle(), after which the button is
 * armed or inert for good reason. Taps go through the scene, and their effect is read back from
 * the tiles, the host's list of opened links and the log. AdView::Message, AdView::RandomList and
 * the AdServer settings are static and AdRun resets them, so two AdRuns must not overlap, and
 * changes to that state belong after its constructor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/host/Host.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TextureWidget.h"
#include "frontend/ads/AdButton.h"
#include "frontend/ads/AdItem.h"
#include "frontend/ads/AdView.h"
#include "frontend/ads/FixAdView.h"
#include "frontend/dialogs/NumLockView.h"
#include "tests/frontend/ads/AdServerFixture.h"

using dinosea::AdButton;
using dinosea::AdItem;
using dinosea::AdView;
using engine::testing::LoopbackServer;
using front_test::ad_site;
using front_test::AdRun;
using front_test::good_ad_config;

namespace {

AdButton* button(AdRun& r) {
    return r.run.component<AdButton>("UI/Ad Button");
}
engine::TextureWidget* icon(AdRun& r) {
    return r.run.component<engine::TextureWidget>("UI/Ad Button/Icon");
}
// Looked up afresh on each call, since tiles come and go with the list. The tests index the result
// in list order, with [0] as the topmost tile.
std::vector<AdItem*> tiles() {
    return engine::GameObject::find_all_of_type<AdItem>();
}
// Holds the links opened during the whole run, so an expected list also shows that earlier taps
// added nothing.
const std::vector<std::string>& opened(AdRun& r) {
    return r.run.h.engine().service<engine::Host>().opened_urls();
}

// Starts the scene and lets the button's start routine finish.
void settle(AdRun& r, const std::string& scene = "") {
    // An empty name picks the bare scene that holds just the button. A failed ASSERT here leaves
    // settle() but not the test that called it.
    ASSERT_TRUE(scene.empty() ? r.start() : r.start(scene));
    // Nothing is in flight before the first request either, so idle() alone would end the wait on
    // the first frame. The non-empty request log rules that out.
    auto& http = r.run.h.engine().service<engine::Http>();
    // The configuration was asked for and nothing is under way any more.
    r.until([&] { return !http.request_log().empty() && r.idle(); }, 6);
    r.run.step(5);
}

// Needs a configuration that yields at least two tiles with pictures. The size is tested before
// indexing because the tiles are not there at once. The result of the wait is dropped, so a
// timeout shows up in the caller's own checks.
void open_list(AdRun& r) {
    r.run.tap(*r.run.object("UI/Ad Button/Icon"));
    r.until([&] { return tiles().size() >= 2 && tiles()[0]->Loaded() && tiles()[1]->Loaded(); });
}

// The configured list is 17, 7, 9. With 17 being this game, 7 becomes the button's choice and 7
// and 9 become the tiles.
TEST(AdPanel, AGoodConfigurationFillsTheButtonAndTheTilesAndOpensOnlyStorePages) {
    AdRun r(ad_site(good_ad_config().dump()));
    settle(r);
    ASSERT_TRUE(button(r)->Armed());
    EXPECT_EQ(button(r)->Chosen(), 7) << "this game's own id is passed over";
    // The served icon is 240 by 200 pixels, hence 120 by 100 here.
    EXPECT_EQ(icon(r)->width, 120.0f) << "the icon shows at half its pixel size";
    EXPECT_EQ(icon(r)->height, 100.0f);
    EXPECT_TRUE(r.run.object("UI/Ad Button/Icon")->get_component<engine::ScaleTween>()->enabled());

    open_list(r);
    ASSERT_EQ(tiles().size(), 2u);
    EXPECT_EQ(tiles()[0]->m_Message.AppID, 7);
    EXPECT_EQ(tiles()[1]->m_Message.AppID, 9);
    // The heights are 300 and 200, and the positions fit centred tiles with 20 units above each.
    // The first is at -(20 + 150) = -170 and ends at -320, so the second is at -(320 + 20 + 100) =
    // -440.
    EXPECT_EQ(tiles()[0]->game_object().transform().local_position().y, -170.0f);
    EXPECT_EQ(tiles()[1]->game_object().transform().local_position().y, -440.0f);
    EXPECT_EQ(tiles()[0]->m_Tex->width, 600.0f);
    EXPECT_EQ(tiles()[0]->m_Tex->height, 300.0f);
    auto* bg = r.run.component<engine::SpriteWidget>("AdView/Background");
    // The configuration gives an alpha of 0, so a value of 1 shows that it is not taken over.
    EXPECT_FLOAT_EQ(bg->color.a, 1.0f) << "the background colour is always opaque";
    EXPECT_NEAR(bg->color.g, 224 / 255.0f, 1e-4);

    // The refused link is tapped first, while the list of opened links is still empty. App 9 is a
    // tile all the same, as its link is judged at the tap and not when the list is built.
    r.run.tap(tiles()[1]->game_object());
    EXPECT_TRUE(opened(r).empty()) << "a link that is no store page is never opened";
    EXPECT_TRUE(r.run.h.logged("not a store page"));
    r.run.tap(tiles()[0]->game_object());
    EXPECT_EQ(opened(r), (std::vector<std::string>{"https://store.example/google/app7"}));

    r.run.tap(*r.run.object("AdView/Close"));
    r.run.step();
    EXPECT_FALSE(AdView::IsOpen());
    EXPECT_LT(r.longest_frame, 0.5) << "no frame waits for the network";
}

// Index 1 of ADItemMessages is app 7, since index 0 is this game. AppleList names one app, which
// also covers the layout of a single tile.
TEST(AdPanel, InTheAppleEditionATileOpensOnlyAfterTheGate) {
    nlohmann::json config = good_ad_config();
    config["AppleList"] = {7};
    config["ADItemMessages"][1]["AppleAdd"] = "https://store.example/apple/app7";
    AdRun r(ad_site(config.dump()));
    // Must come after AdRun, whose constructor sets GoogleFree, and before settle(), so that the
    // button starts in this edition.
    dinosea::App::MgrConfig()._ExportType = dinosea::ExportType::ApplePay;
    settle(r);
    r.run.tap(*r.run.object("UI/Ad Button/Icon"));
    ASSERT_TRUE(r.until([&] { return tiles().size() == 1 && tiles()[0]->Loaded(); }));
    EXPECT_EQ(tiles()[0]->game_object().transform().local_position().y, 0.0f)
        << "a single tile sits in the middle";
    // The point is taken once, before the gate covers the tile. The second tap lands on the same
    // spot and must not stack up a second gate.
    engine::Vec2 tile = front_test::FrontDoorRun::centre_of(tiles()[0]->game_object());
    r.run.tap_at(tile);
    r.run.tap_at(tile);
    EXPECT_EQ(engine::GameObject::find_all_of_type<dinosea::NumLockView>().size(), 1u);
    EXPECT_TRUE(opened(r).empty());
    auto* gate = engine::GameObject::find_first_of_type<dinosea::NumLockView>();
    // The gate knows which of its answer buttons is right, and that number completes the button's
    // name.
    r.run.tap(*r.run.object("AdView/NumLockView/Panel/Ans" + std::to_string(gate->m_TrueAnsID)));
    r.run.run_for(0.6f);
    EXPECT_EQ(opened(r), (std::vector<std::string>{"https://store.example/apple/app7"}));
}

// Takes the configuration by value, so each caller gets a changed copy. A key that is already
// there is replaced.
nlohmann::json with(nlohmann::json config, const std::string& key, nlohmann::json value) {
    config[key] = std::move(value);
    return config;
}
// Changes the record of app 7, the one the button would otherwise choose, so that a fault in it
// cannot go unnoticed behind another app.
nlohmann::json with_item(nlohmann::json config, const std::string& key, nlohmann::json value) {
    config["ADItemMessages"][1][key] = std::move(value);
    return config;
}

// One faulty server and what the button should make of it. The site maps a path to a complete raw
// answer, status line included.
struct BadServerCase {
    const char* name;
    std::map<std::string, std::string> site;
    bool armed;  // the button takes taps
};

// Swaps the whole answer for the configuration, so status and body can both be wrong. The pictures
// are still served, which leaves the configuration as the sole cause of failure.
std::map<std::string, std::string> config_answer(const std::string& raw) {
    auto site = ad_site("");
    site["/ad/AdConfig.json"] = raw;
    return site;
}
// The answer is a proper 200 with valid JSON, and just the content is at fault.
std::map<std::string, std::string> bad_config(const nlohmann::json& config) {
    return ad_site(config.dump());
}

class AdServerFaults : public ::testing::TestWithParam<BadServerCase> {};

TEST_P(AdServerFaults, TheButtonStaysInertWithoutAUsableConfiguration) {
    const BadServerCase& c = GetParam();
    // The timeout of one second lets the held answer fail well within the six seconds that
    // settle() waits.
    AdRun r(c.site, 1.0f);
    settle(r);
    // The button must still exist here, unlike without a connection, where it removes itself.
    ASSERT_NE(button(r), nullptr);
    EXPECT_EQ(button(r)->Armed(), c.armed);
    EXPECT_FALSE(button(r)->Chosen().has_value());
    EXPECT_EQ(icon(r)->texture(), engine::kNoTexture);
    r.run.tap(*r.run.object("UI/Ad Button/Icon"));
    r.run.step(3);
    EXPECT_FALSE(AdView::IsOpen());
    EXPECT_TRUE(opened(r).empty());
    EXPECT_LT(r.longest_frame, 0.5) << "no frame waits for the network";
}

// Each case departs from the good configuration in one point, so a failure names its cause. The
// last two are well formed but leave nothing to promote. The names become part of the test names,
// which allow no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    AdPanel, AdServerFaults,
    ::testing::Values(
        BadServerCase{"NotFound", config_answer(LoopbackServer::response(404, "gone")), false},
        BadServerCase{"SlowerThanTheTimeout", config_answer(LoopbackServer::hold), false},
        BadServerCase{"GarbageJson", config_answer(LoopbackServer::response(200, "{\"Type\": 0,,")),
                      false},
        BadServerCase{"NotAnObject", config_answer(LoopbackServer::response(200, "[1, 2]")), false},
        BadServerCase{"TypeOfWrongType", bad_config(with(good_ad_config(), "Type", "fixed")),
                      false},
        BadServerCase{"ListOfWrongType", bad_config(with(good_ad_config(), "GoogleList", "7,9")),
                      false},
        BadServerCase{"IdOfWrongType", bad_config(with_item(good_ad_config(), "AppID", "7")),
                      false},
        BadServerCase{"LinkOfWrongType", bad_config(with_item(good_ad_config(), "GoogleAdd", 7)),
                      false},
        BadServerCase{"ColourOfWrongType", bad_config(with(good_ad_config(), "BGColor", "#fff")),
                      false},
        BadServerCase{"OnlyThisGame", bad_config(with(good_ad_config(), "GoogleList", {17})),
                      false},
        BadServerCase{"EmptyList",
                      bad_config(with(good_ad_config(), "GoogleList", nlohmann::json::array())),
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first run's scope ends before the second AdRun is built, because the destructor of the first
// withdraws the server settings and would take the second's with them.
TEST(AdPanel, AFailedDownloadKeepsTheLastGoodConfiguration) {
    {
        AdRun good(ad_site(good_ad_config().dump()));
        settle(good);
        ASSERT_TRUE(AdView::Message.has_value());
    }
    // The copy is needed because the next AdRun constructor resets Message. It is put back before
    // settle(), so the button finds it when its own download fails.
    auto kept = AdView::Message;
    AdRun r(config_answer(LoopbackServer::response(200, "not json")), 1.0f);
    AdView::Message = kept;
    settle(r);
    EXPECT_TRUE(button(r)->Armed()) << "the configuration read before still serves";
    EXPECT_EQ(button(r)->Chosen(), 7);
}

TEST(AdPanel, WithoutAConnectionTheButtonRemovesItself) {
    AdRun r(ad_site(good_ad_config().dump()));
    // Overrides the true set by AdRun and must precede start(). settle() would not do here, as it
    // waits for a request that is never made.
    r.run.h.engine().service<engine::Http>().force_reachable(false);
    ASSERT_TRUE(r.start());
    r.run.step(3);
    EXPECT_EQ(r.run.object("UI/Ad Button"), nullptr);
    EXPECT_EQ(r.server.requests_seen(), 0);
}

TEST(AdPanel, TheServerDownLeavesTheButtonInert) {
    AdRun r(ad_site(good_ad_config().dump()), 1.0f);
    // The network still counts as reachable, so the request is made and fails. The button
    // therefore stays in the scene, unarmed, instead of removing itself.
    r.take_server_down();
    settle(r);
    EXPECT_FALSE(button(r)->Armed());
    EXPECT_LT(r.longest_frame, 0.5);
}

// The two pictures fail in different ways: the icon through the size its header declares, the tile
// through a body of 9 MiB. Tile 9 is served normally and shows that the rest of the list still
// works.
TEST(AdPanel, OversizedPicturesAreRefusedAndTheButtonStaysUsable) {
    auto site = ad_site(good_ad_config().dump());
    site["/ad/Texture/icon7.png"] =
        LoopbackServer::response(200, engine::testing::huge_png_header(), "image/png");
    site["/ad/Texture/tile7.jpg"] =
        LoopbackServer::response(200, std::string(9 * 1024 * 1024, 'x'), "image/jpeg");
    AdRun r(site);
    settle(r);
    // Arming depends on the configuration and not on the icon's picture.
    EXPECT_TRUE(button(r)->Armed());
    EXPECT_EQ(icon(r)->texture(), engine::kNoTexture);
    r.run.tap(*r.run.object("UI/Ad Button/Icon"));
    // Waits for the second tile, since the first never loads.
    r.until([&] { return tiles().size() == 2 && tiles()[1]->Loaded(); });
    int before = r.server.requests_seen();
    // A condition that is never met keeps frames running for two real seconds, time enough for an
    // endless retry to show in the request count.
    r.until([] { return false; }, 2);
    EXPECT_FALSE(tiles()[0]->Loaded()) << "the picture over the size cap is never shown";
    EXPECT_LE(r.server.requests_seen() - before, 3) << "retried a few times, not in a loop";
    EXPECT_NE(r.run.object("AdView/Panel/Content/Tile/Empty"), nullptr);
    r.run.tap(tiles()[0]->game_object());
    EXPECT_TRUE(opened(r).empty()) << "a tile without its picture takes no tap";
}

// An empty result stands for a refused name. Separators, a query mark and the empty name are
// refused, while a space is allowed and becomes %20.
TEST(AdPanel, PictureNamesThatLeaveTheirFolderAreNotRequested) {
    EXPECT_EQ(dinosea::AdServer::TextureUrl("https://a.example/ad/", "../secret", ".png"), "");
    EXPECT_EQ(dinosea::AdServer::TextureUrl("https://a.example/ad/", "x/y", ".png"), "");
    EXPECT_EQ(dinosea::AdServer::TextureUrl("https://a.example/ad/", "a?b=1", ".png"), "");
    EXPECT_EQ(dinosea::AdServer::TextureUrl("https://a.example/ad/", "", ".png"), "");
    EXPECT_EQ(dinosea::AdServer::TextureUrl("https://a.example/ad/", "my icon", ".png"),
              "https://a.example/ad/Texture/my%20icon.png");
}

TEST(AdPanel, OnlyStorePagesOfTheEditionPass) {
    // The scene is never started. AdRun is here for the link prefixes it installs, which
    // IsAllowedLink compares against.
    AdRun r(ad_site("{}"));
    using dinosea::AdServer;
    using dinosea::ExportType;
    EXPECT_TRUE(AdServer::IsAllowedLink(ExportType::GoogleFree, "https://store.example/google/a"));
    EXPECT_FALSE(AdServer::IsAllowedLink(ExportType::GoogleFree, "https://store.example/apple/a"));
    // The host merely begins like the permitted one, so a plain comparison of host names up to
    // that length would not be enough.
    EXPECT_FALSE(
        AdServer::IsAllowedLink(ExportType::GoogleFree, "https://store.example.evil/google/a"));
    EXPECT_FALSE(AdServer::IsAllowedLink(ExportType::GoogleFree, "javascript:alert(1)"));
    EXPECT_FALSE(AdServer::IsAllowedLink(ExportType::GoogleFree, ""));
    EXPECT_FALSE(
        AdServer::IsAllowedLink(ExportType::GoogleFree, "https://store.example/google/a b"));
    // Judged by where the link leads once its path is normalised.
    const std::pair<const char*, bool> paths[] = {
        {"https://store.example/google/../../phish", false},
        {"https://store.example/google/%2e%2e/phish", false},
        {"https://store.example/google/..%2F..%2Fphish", false},
        {"https://store.example/google/..\\phish", false},
        {"https://store.example/google/a/../../apple/a", false},
        {"https://store.example@evil.example/google/a", false},
        {"https://store.example/google/%zz", false},
        {"https://store.example/google/a/../b?id=1", true},
        {"https://store.example/google/./app7", true},
        {"HTTPS://Store.Example/google/app7", true},
    };
    // For example, /google/a/../b?id=1 normalises to /google/b and passes, while
    // /google/a/../../apple/a ends up under /apple/ and fails. An encoded dot or slash counts like
    // a plain one, a malformed escape is refused, and the case of scheme and host does not matter.
    for (const auto& [link, allowed] : paths)
        EXPECT_EQ(AdServer::IsAllowedLink(ExportType::GoogleFree, link), allowed) << link;
}

// The records are 17, 7, 9, one without an id, 11 and 12. Leaving out this game, the one without
// an id and the empty link of 12 gives 7, 9 and 11, and GoogleMaxNum cuts these to two.
TEST(AdPanel, RandomModeCutsTheCandidatesAndSkipsThisGameAndEmptyLinks) {
    AdRun r(ad_site("{}"));
    nlohmann::json config = good_ad_config();
    config["Type"] = 1;
    config["ADItemMessages"].push_back(
        {{"AppID", 11}, {"RandomAd", true}, {"GoogleAdd", "https://store.example/google/app11"}});
    config["ADItemMessages"].push_back({{"AppID", 12}, {"RandomAd", true}, {"GoogleAdd", ""}});
    auto message = dinosea::ReadAdMessage(config.dump(), "test");
    ASSERT_TRUE(message);
    // The draw is random, so it is repeated to give a wrong candidate or a duplicate the chance to
    // turn up.
    for (int round = 0; round < 20; ++round) {
        std::optional<int> chosen;
        ASSERT_TRUE(AdButton::Choose(*message, chosen));
        ASSERT_EQ(AdView::RandomList.size(), 2u);
        for (int id : AdView::RandomList) EXPECT_TRUE(id == 7 || id == 9 || id == 11) << id;
        EXPECT_NE(AdView::RandomList[0], AdView::RandomList[1]);
        EXPECT_EQ(chosen, AdView::RandomList[0]);
    }
    // A count far beyond the candidates shows each of them, in an order that is a fair draw.
    config["GoogleMaxNum"] = 2147483647;
    message = dinosea::ReadAdMessage(config.dump(), "test");
    std::map<int, int> first;
    for (int round = 0; round < 300; ++round) {
        std::optional<int> chosen;
        ASSERT_TRUE(AdButton::Choose(*message, chosen));
        // A sorted copy checks the contents whatever the order, and RandomList itself keeps the
        // drawn order for the tally below.
        std::vector<int> sorted = AdView::RandomList;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{7, 9, 11}));
        ++first[AdView::RandomList[0]];
    }
    // Each id is expected first about 100 times in 300 rounds. The bound of 60 lies almost five
    // standard deviations lower, so a fair draw hardly ever fails.
    for (int id : {7, 9, 11}) EXPECT_GT(first[id], 60) << id << " comes first about a third";

    // Zero is a valid count: Choose() still returns true, but there is no chosen app and the list
    // is empty.
    config["GoogleMaxNum"] = 0;
    message = dinosea::ReadAdMessage(config.dump(), "test");
    std::optional<int> chosen;
    EXPECT_TRUE(AdButton::Choose(*message, chosen)) << "the list opens empty and closes";
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(AdView::RandomList.empty());
}

TEST(AdPanel, TilesTallerThanAScreenCanShowAreLeftOut) {
    nlohmann::json config = good_ad_config();
    config["GoogleList"] = {7, 9, 11};
    config["ADItemMessages"][1]["BigAdTexHeightEn"] = 2000000000;
    config["ADItemMessages"][2]["BigAdTexHeightEn"] = 2000000000;
    // Copied after app 7 got its huge height, so the height has to be set again. The copy keeps
    // the picture name tile7, which the site already serves.
    auto eleven = config["ADItemMessages"][1];
    eleven["AppID"] = 11;
    eleven["BigAdTexHeightEn"] = 300;
    config["ADItemMessages"].push_back(eleven);
    AdRun r(ad_site(config.dump()));
    settle(r);
    r.run.tap(*r.run.object("UI/Ad Button/Icon"));
    r.until([] { return !tiles().empty() && tiles()[0]->Loaded(); });
    // Gives the two tall tiles time to appear, should they be let through after all.
    r.run.run_for(1);
    ASSERT_EQ(tiles().size(), 1u);
    EXPECT_EQ(tiles()[0]->m_Message.AppID, 11);
    EXPECT_EQ(tiles()[0]->game_object().transform().local_position().y, -170.0f)
        << "laid out as the first tile";
    EXPECT_TRUE(r.run.h.logged("a height of 2000000000 is not shown"));
}

// One 2048 px decode on the frame costs about 90 ms, several times that under the address
// sanitizer; taking a finished picture over costs a small part of either, even on a busy machine.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kFrameWorkFromDownloads = 0.1;
#else
// Processor seconds allowed for one frame. At 0.02 against about 0.09 for a decode, a single
// decode on the frame is enough to fail the test.
constexpr double kFrameWorkFromDownloads = 0.02;
#endif

// GoogleMaxNum stays at 2, yet eight tiles are expected, since Type 0 shows the fixed list uncut.
TEST(AdPanel, EightLargeTilesArrivingTogetherHoldUpNoFrame) {
    nlohmann::json config = good_ad_config();
    auto site = ad_site("");
    config["GoogleList"] = nlohmann::json::array();
    std::string tile = engine::testing::png_bytes(2048, 2048, 102, 187, 106);
    for (int id = 30; id < 38; ++id) {
        auto record = config["ADItemMessages"][1];
        record["AppID"] = id;
        record["BigAdTexNameEn"] = "big" + std::to_string(id);
        record["BigAdTexHeightEn"] = 2048;
        config["ADItemMessages"].push_back(record);
        config["GoogleList"].push_back(id);
        site["/ad/Texture/big" + std::to_string(id) + ".jpg"] =
            LoopbackServer::response(200, tile, "image/png");
    }
    // Written after the loop, when the configuration holds all eight records. Until then the site
    // has an empty configuration body.
    site["/ad/AdConfig.json"] = LoopbackServer::response(200, config.dump(), "application/json");
    AdRun r(site);
    settle(r);
    r.run.tap(*r.run.object("UI/Ad Button/Icon"));
    // All eight tiles are asked for before the first picture comes back.
    r.until([] { return tiles().size() == 8; });
    // Drops what starting the scene and building the list cost, so the figure covers the arrival
    // of the pictures.
    r.longest_frame_work = 0;
    ASSERT_TRUE(r.until(
        [] {
            auto all = tiles();
            return std::all_of(all.begin(), all.end(), [](AdItem* t) { return t->Loaded(); });
        },
        30));
    for (AdItem* t : tiles()) EXPECT_EQ(t->m_Tex->height, 2048.0f);
    EXPECT_LT(r.longest_frame_work, kFrameWorkFromDownloads)
        << "the pictures are decoded away from the frame";
}

// The front-end scenes carry the ad button; where the server cannot be reached it stays out
// of sight and takes no taps, and nothing is logged as an error.
TEST(AdPanel, TheFrontEndScenesCarryTheButtonInertWithoutAServer) {
    for (const char* scene : {"title", "choice"}) {
        SCOPED_TRACE(scene);
        {
            // Without AdRun nothing forces the network to count as reachable, so the button
            // removes itself. The run ends with its block, before the next one starts.
            front_test::FrontDoorRun headless;  // no network at all
            ASSERT_TRUE(headless.start(scene));
            headless.step(10);
            EXPECT_EQ(headless.object("UI/Ad Button"), nullptr);
            EXPECT_EQ(headless.h.count_logged(engine::LogKind::Error), 0u);
        }
        {
            AdRun down(ad_site(good_ad_config().dump()), 1.0f);
            down.take_server_down();
            settle(down, scene);
            engine::GameObject* ad = down.run.object("UI/Ad Button");
            ASSERT_NE(ad, nullptr) << "the scene places the button";
            EXPECT_FALSE(ad->get_component<AdButton>()->Armed());
            EXPECT_FALSE(down.run.object("UI/Ad Button/Icon")->active_self()) << "nothing to see";
            // The tap is sent although the icon is inactive, to show that the place where it would
            // be takes none.
            down.run.tap(*down.run.object("UI/Ad Button/Icon"));
            EXPECT_FALSE(AdView::IsOpen());
            EXPECT_EQ(down.run.h.count_logged(engine::LogKind::Error), 0u);
        }
        AdRun up(ad_site(good_ad_config().dump()));
        settle(up, scene);
        ASSERT_TRUE(up.run.component<AdButton>("UI/Ad Button")->Armed());
        up.run.tap(*up.run.object("UI/Ad Button/Icon"));
        EXPECT_TRUE(AdView::IsOpen()) << "a tap in the scene opens the list";
    }
}

// The position is the panel's centre, measured down from the top: -318 = -(60 + 516 / 2), which
// puts the upper edge exactly at the lower edge of the 60 unit bar.
TEST(FixAdView, FitsThePanelUnderTheTitleBar) {
    auto r = dinosea::FixAdView::PanelRect(1920, 1080, 60);
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, -318);
    EXPECT_FLOAT_EQ(r.width, 2000);
    EXPECT_FLOAT_EQ(r.height, 516);
}

}  // namespace
