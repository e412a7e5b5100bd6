#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/behaviours/FadeScene.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"
#include "support/DataFolder.h"

using dinosea::App;
using dinosea::FadeScene;
using dinosea::LoadType;
using engine::GameObject;
using engine::testing::Harness;
using test_support::DataFolder;

namespace {

// Stands in for the front end's back-key handler, which scene changes remove.
class QuitApp : public engine::Component {};

}  // namespace

ENGINE_COMPONENT(QuitApp) {}

namespace {

struct Mark {
    std::string what;
    double at;
};

// Steps the game and notes, with their game time, every fade start and scene change.
class Timeline {
  public:
    explicit Timeline(Harness& h) : h_(h) {}
    void run(float seconds) {
        double end = engine::Time::now() + seconds;
        while (engine::Time::now() < end) {
            h_.step();
            note();
        }
    }
    void note() {
        auto& scenes = h_.engine().scenes();
        if (scenes.active_name() != scene_) {
            scene_ = scenes.active_name();
            marks_.push_back({"scene " + scene_, engine::Time::now()});
        }
        float dir = FadeScene::Fade().m_Dir;
        if (dir != dir_) {
            dir_ = dir;
            marks_.push_back({dir > 0 ? "fade out" : "fade in", engine::Time::now()});
        }
    }
    const std::vector<Mark>& marks() const { return marks_; }

  private:
    Harness& h_;
    std::string scene_;
    float dir_ = -1;
    std::vector<Mark> marks_;
};

struct Expected {
    const char* what;
    double at;
};

void expect_timeline(const std::vector<Mark>& got, const std::vector<Expected>& want,
                     double start) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].what, want[i].what) << i;
        EXPECT_NEAR(got[i].at - start, want[i].at, 0.05) << got[i].what;
    }
}

}  // namespace

TEST(MgrLevel, EachLoadTypeFollowsItsTimelineInAResourceBuild) {
    struct Case {
        LoadType type;
        std::vector<Expected> timeline;
        bool ends_white;
    };
    const std::vector<Expected> plain = {{"scene to", 0.5}};
    const std::vector<Expected> faded = {{"fade out", 0.5}, {"scene to", 0.8}, {"fade in", 0.8}};
    const std::vector<Expected> loading = {{"fade out", 0.5}, {"scene Loading", 0.8},
                                           {"fade in", 0.8},  {"fade out", 1.8},
                                           {"scene to", 2.1}, {"fade in", 2.1}};
    const std::vector<Expected> loading_white = {{"fade out", 0.5},
                                                 {"scene Loading", 0.8},
                                                 {"fade in", 0.8},
                                                 {"fade out", 1.8},
                                                 {"scene to", 2.1}};
    const Case cases[] = {
        {LoadType::Default, plain, false},
        {LoadType::StreamAsync, plain, false},
        {LoadType::FadeAsync, faded, false},
        {LoadType::StreamFadeAsync, faded, false},
        {LoadType::LoadingFadeAsync, loading, false},
        {LoadType::LoadingStreamFadeAsync, loading, false},
        {LoadType::LoadingCacheStreamFadeAsync, loading, false},
        {LoadType::LoadingCacheStreamFadeInAsync, loading_white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        DataFolder data;
        data.scene("from", {"Old"});
        data.scene("to", {"New"});
        data.scene("Loading");
        Harness h(data.options());
        h.load_scene("from");
        Timeline t(h);
        t.note();
        double start = engine::Time::now();
        ASSERT_TRUE(App::MgrLevel().Load("to", 0.5f, c.type));
        t.run(3.0f);
        std::vector<Mark> marks(t.marks().begin() + 1, t.marks().end());  // drop "scene from"
        expect_timeline(marks, c.timeline, start);
        EXPECT_EQ(FadeScene::Fade().m_Dir > 0, c.ends_white);
    }
}

TEST(MgrLevel, OneChangeAtATimeWithTheFlagClearedAfterTheLoad) {
    DataFolder data;
    data.scene("from");
    data.scene("to");
    data.scene("other");
    Harness h(data.options());
    h.load_scene("from");
    auto& level = App::MgrLevel();
    EXPECT_TRUE(level.Load("to", 0, LoadType::FadeAsync));
    EXPECT_FALSE(level.Load("other", 0, LoadType::FadeAsync)) << "same frame";
    ASSERT_TRUE(h.run_until([&] { return h.engine().scenes().active_name() == "to"; }, 2.0f));
    h.run_for(0.2f);
    EXPECT_FALSE(level.Load("other", 0, LoadType::FadeAsync)) << "0.2 s after the load";
    h.run_for(0.2f);
    EXPECT_TRUE(level.Load("other", 0, LoadType::FadeAsync)) << "0.4 s after the load";
}

TEST(MgrLevel, AcceptingARequestRemovesTheBackKeyHandlerAndReleasesTimers) {
    DataFolder data;
    data.scene("from");
    data.scene("to");
    Harness h(data.options());
    h.load_scene("from");
    GameObject::create("Back")->add_component<QuitApp>();
    int fired = 0;
    App::MgrTool().YieldMethod(1.0f, [&] { ++fired; });
    App::MgrLevel().Load("to", 0.5f, LoadType::FadeAsync);
    h.step();
    EXPECT_EQ(GameObject::find("Back"), nullptr) << "gone before the delay starts";
    h.run_for(2.0f);
    EXPECT_EQ(fired, 0);
}

TEST(MgrLevel, AMissingSceneIsReportedAndTheGameStaysUsable) {
    DataFolder data;
    data.scene("from", {"Old"});
    data.scene("to");
    data.scene("Loading");
    for (LoadType type : {LoadType::Default, LoadType::FadeAsync, LoadType::LoadingFadeAsync}) {
        Harness h(data.options());
        h.load_scene("from");
        App::MgrLevel().Load("nowhere", 0, type);
        h.run_for(3.0f);
        EXPECT_TRUE(h.logged("\"nowhere\""));
        EXPECT_EQ(h.engine().scenes().active_name(), "from");
        EXPECT_FALSE(FadeScene::Fade().m_Dir > 0) << "not left under the white overlay";
        EXPECT_TRUE(App::MgrLevel().Load("to", 0, LoadType::FadeAsync)) << "takes requests again";
    }
}
