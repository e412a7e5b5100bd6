#pragma once

#include <time.h>

#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/net/Http.h"
#include "framework/app/App.h"
#include "frontend/ads/AdServer.h"
#include "frontend/ads/AdView.h"
#include "frontend/support/FrontDoorRun.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/TestImages.h"

namespace front_test {

// An ad configuration for the Google editions: app 17 is this game, 7 and 9 are promoted
// (9 with a link that is not a store page), 5 has no id.
inline nlohmann::json good_ad_config() {
    // The picture names built here must match the paths in ad_site(): id 7 gives "icon7" and
    // "tile7", served as icon7.png and tile7.jpg. The Chinese names end in "cn" and have no
    // picture there.
    auto item = [](int id, const std::string& link, int height) {
        return nlohmann::json{{"AppID", id},
                              {"Name", "App " + std::to_string(id)},
                              {"RandomAd", true},
                              {"GoogleAdd", link},
                              {"TitleButtonTexNameEn", "icon" + std::to_string(id)},
                              {"TitleButtonTexNameCn", "icon" + std::to_string(id) + "cn"},
                              {"BigAdTexNameEn", "tile" + std::to_string(id)},
                              {"BigAdTexNameCn", "tile" + std::to_string(id) + "cn"},
                              {"BigAdTexHeightEn", height},
                              {"BigAdTexHeightCn", height}};
    };
    // Built complete and then stripped, so that the absent id is the only thing wrong with this
    // item.
    nlohmann::json no_id = item(5, "https://store.example/google/app5", 100);
    no_id.erase("AppID");
    // This game's id 17 comes first in the list, so a button that failed to skip it would choose
    // it. The alpha of 0 makes it visible whether the server's value is used.
    return {{"Type", 0},
            {"BGColor", {{"r", 255}, {"g", 224}, {"b", 130}, {"a", 0}}},
            {"GoogleMaxNum", 2},
            {"GoogleList", {17, 7, 9}},
            {"ADItemMessages",
             {item(17, "https://store.example/google/dinosea", 300),
              item(7, "https://store.example/google/app7", 300),
              item(9, "javascript:alert(1)", 200), no_id}}};
}

// What the loopback ad server answers: the configuration, icons and tiles under "/ad/".
inline std::map<std::string, std::string> ad_site(const std::string& config) {
    using engine::testing::LoopbackServer;
    using engine::testing::png_bytes;
    // The tiles are PNG data under .jpg paths, so the name does not tell the format. Only app 7
    // has an icon, since it is the first candidate after this game.
    return {{"/ad/AdConfig.json", LoopbackServer::response(200, config, "application/json")},
            {"/ad/Texture/icon7.png",
             LoopbackServer::response(200, png_bytes(240, 200, 255, 112, 67), "image/png")},
            {"/ad/Texture/tile7.jpg",
             LoopbackServer::response(200, png_bytes(600, 300, 102, 187, 106), "image/png")},
            {"/ad/Texture/tile9.jpg",
             LoopbackServer::response(200, png_bytes(600, 200, 171, 71, 188), "image/png")}};
}

// A front-end scene with the ad button, pointed at a loopback ad server.
class AdRun {
  public:
    explicit AdRun(const std::map<std::string, std::string>& site, float timeout = 2)
        : server(site, 30) {
        // Both are static and would otherwise carry the result of an earlier test into this one.
        dinosea::AdView::Message.reset();
        dinosea::AdView::RandomList.clear();
        dinosea::AdServerSettings s;
        // One address for all editions lets a test switch _ExportType without touching the
        // settings. The link prefixes do differ, so a link of the wrong edition can be told apart.
        s.Google = s.Amazon = s.HuaWei = s.Apple = s.AppleChina = server.url("/ad/");
        s.GoogleLinks = {"https://store.example/google/"};
        s.AppleLinks = {"https://store.example/apple/"};
        s.TimeoutSeconds = timeout;
        dinosea::AdServer::Override(s);
        // Keeps the result independent of the network state of the machine that runs the tests.
        run.h.engine().service<engine::Http>().force_reachable(true);
        dinosea::App::MgrConfig()._ExportType = dinosea::ExportType::GoogleFree;
    }
    ~AdRun() { dinosea::AdServer::Override(std::nullopt); }

    // Points the ad server at a port where nothing listens any more.
    void take_server_down() {
        std::string address;
        {
            engine::testing::LoopbackServer gone({});
            address = gone.url("/ad/");
        }
        dinosea::AdServerSettings s = dinosea::AdServer::Settings();
        s.Google = s.Amazon = s.HuaWei = s.Apple = s.AppleChina = address;
        dinosea::AdServer::Override(s);
    }

    // A packaged scene by name, or else a bare one holding the button.
    bool start(const std::string& scene) { return run.start(scene); }
    bool start() {
        nlohmann::json scene = {{"objects",
                                 {{{"name", "UI"},
                                   {"layer", 5},
                                   {"components", {{{"type", "UiRoot"}}}},
                                   {"children", {{{"template", "Ad/AdButton"}}}}}}}};
        return run.load_data("scene", scene);
    }
    // Frames until `done`, in real time since the transfers are real; notes the longest frame,
    // in time passed and in the processor time this thread spent on it (which a busy machine
    // does not stretch).
    bool until(const std::function<bool()>& done, double real_seconds = 8) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(real_seconds);
        while (std::chrono::steady_clock::now() < end) {
            auto before = std::chrono::steady_clock::now();
            double work_before = thread_seconds();
            run.step();
            longest_frame = std::max(
                longest_frame,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
            longest_frame_work = std::max(longest_frame_work, thread_seconds() - work_before);
            ++frames;
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static double thread_seconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    bool idle() { return run.h.engine().service<engine::Http>().in_flight() == 0; }

    engine::testing::LoopbackServer server;
    FrontDoorRun run;
    double longest_frame = 0;
    double longest_frame_work = 0;
    long frames = 0;
};

}  // namespace front_test
