#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

class DinSwimming;

// The caught creature's young one in a dinosaur part: it paddles to and fro until the hero
// touches it or the child taps it, then swims after the hero, quick while the hero swims and
// bobbing beside it while the hero rests. What each kind of young creature plays (its clips,
// happy sounds and their times) is set on its template in Prefabs/Characters/; `sceneIndex`
// picks the kind's lists of variants.
class TurtleFllower : public engine::Component {
  public:
    enum class turtleState { idle = 0, followerSwim = 1, end = 2, happy = 3 };

    engine::Ref<DinSwimming> dinState;
    turtleState _turtle = turtleState::idle;
    engine::Ref<engine::SkeletonAnimation> turtleSkelet;
    std::vector<std::string> idleOtherName = {"youyong_idle", "youyong_idle_zhayan"};
    std::vector<std::string> idleOtherName2 = {"09_shuixia_idle", "09_shuixia_idle_shangxiakan",
                                               "10_shuixia_idle_zhayan"};
    std::vector<std::string> idleOtherName3 = {"idle", "idle_zhayan"};
    std::vector<std::string> idleOtherName4 = {"idle_shuixia", "idle_shuixia_zhayan"};
    std::vector<std::string> swimOtherName = {"youyong_youxian", "youyong_youxian_zhayan"};
    std::vector<std::string> swimOtherName2 = {"08_youyong", "08_youyong_zhayan"};
    std::vector<std::string> swimOtherName3 = {"youyong_youxian", "youyong_youxian_zhayan"};
    std::vector<std::string> swimOtherName4 = {"youyong", "youyong_zhayan"};
    float roteZ = 0;
    engine::Ref<engine::GameObject> moveTargetPos;
    float followSpeed = 0;
    float angleZ = 0;
    float scaleY = 1;
    float tempSpeed = 0;
    engine::Ref<engine::GameObject> headAnte;
    engine::Ref<engine::GameObject> _DoorHead;
    int sceneIndex = 0;
    engine::Vec2 climpY{-1000, 1000};
    engine::Vec2 followPos;
    float disTarget = 0;
    bool isFollow = false;
    engine::Vec2 idleClimpX{-1000, 1000};
    float idleSpeed = 0.5f;
    bool isDoor = false;
    float upIdleSpeed = 0;
    float upIdleTemp = 1.1f;
    bool isIdleUp = false;
    engine::Ref<engine::ParticleSystem> swimpar;
    std::vector<std::string> swimAudios;
    // The kind's own clips and sounds; a kind without a young one (the jellyfish level) leaves
    // them empty and never changes its clip.
    std::string idleClip;
    std::string swimClip;
    std::string happyClip;
    bool happyLoops = false;
    float happySoundDelay = 0;
    std::vector<std::string> happySounds;
    // How long a swim variant plays before the swim clip is queued again.
    float swimVariantTime = 0;

    turtleState _Turtle() const { return _turtle; }
    void _Turtle(turtleState value);

    void on_start() override;
    void on_physics_step() override;

    // Joins the hero: swims after it from now on.
    void Follow();
    void IdleOtherAnim();
    void SwimAnimOther();

  private:
    void FollowStep();
    void BobStep();
    void Patrol();
    void queue_variant(const std::vector<std::string>& variants, const std::string& base,
                       float delay, turtleState state);
    void play_swim_sound();
    void stop_swim_sounds();
    void tell_marker_to_go();
    const std::vector<std::string>& idle_variants() const;
    const std::vector<std::string>& swim_variants() const;
    bool warn_once(const std::string& what);

    std::set<std::string> warned_;
};

}  // namespace dinosea
