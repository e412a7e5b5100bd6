/*
 * Keeps a marker in one of the two bottom corners and turns its arrow towards the target. on_start
 * places it on the right and fades it in. Each physics step then eases the arrow and reads the
 * corners afresh, so a change of side uses the current view. `isInitPos` holds the side, false for
 * right and true for left, and must change together with the position.
 */
#include "levels/turtle/AvatarRote.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/AlphaTween.h"
#include "framework/managers/MgrData.h"
#include "levels/common/LevelMath.h"

namespace dinosea {

namespace {
// Both offsets point into the view: a left corner at x = -10 puts the marker at -7, a right one at
// 10 puts it at 7.
constexpr engine::Vec2 kLeftOffset{3, 3};
constexpr engine::Vec2 kRightOffset{-3, 3};
constexpr float kMargin = 5;
constexpr float kArrowTurn = 0.05f;
constexpr float kFadeTime = 0.5f;

// The world point of a screen pixel at the depth of the plane z = 0 below the marker's parent.
engine::Vec2 Corner(float px) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    return camera->screen_to_world({px, 0}, 0).xy();
}
}  // namespace

void AvatarRote::ReadCorners() {
    camPosLeft = Corner(0);
    camPosRight = Corner(static_cast<float>(engine::Camera::screen_width()));
}

void AvatarRote::on_start() {
    ReadCorners();
    // Sets the arrow's angle outright, so it does not swing round from its scene angle at first
    // sight.
    if (auto* a = arrow.get(); a && seaTurtle)
        a->transform().set_rotation(
            MgrData::Anglez(seaTurtle->transform().position(), a->transform().position()));
    PlaceAt(camPosRight, kRightOffset);
    FadePictures(1);
}

void AvatarRote::on_physics_step() {
    engine::GameObject* target = seaTurtle.get();
    engine::GameObject* a = arrow.get();
    if (!target || !a) return;
    roteZ = MgrData::Anglez(target->transform().position(), a->transform().position());
    // Turns by a twentieth of the remaining angle each step: 40 degrees off gives 2, then 1.9, so
    // it slows as it closes in.
    a->transform().set_rotation(
        level_math::TurnTowards(a->transform().rotation(), roteZ, kArrowTurn));
    ReadCorners();
    screnWith = camPosRight.x - camPosLeft.x;
    float mx = transform().position().x;
    float tx = target->transform().position().x;
    // In a view 20 wide centred on 0, a marker at 7 goes left once the target is below -8, and
    // from -7 it returns once the target is above 8. The wide gap between keeps it from
    // flickering.
    if (mx - tx > screnWith - kMargin && !isInitPos) {
        PlaceAt(camPosLeft, kLeftOffset);
        isInitPos = true;
    } else if (tx - mx > screnWith - kMargin && isInitPos) {
        PlaceAt(camPosRight, kRightOffset);
        isInitPos = false;
    }
}

void AvatarRote::PlaceAt(engine::Vec2 corner, engine::Vec2 offset) {
    engine::Vec3 p = transform().position();
    transform().set_position({corner + offset, p.z});
}

void AvatarRote::FadePictures(float to) {
    // The arrow's object is not faded itself; its first child carries the picture.
    if (engine::GameObject* marker = game_object().child(1))
        engine::AlphaTween::begin(*marker, kFadeTime, to);
    if (auto* a = arrow.get())
        if (engine::GameObject* picture = a->child(0))
            engine::AlphaTween::begin(*picture, kFadeTime, to);
}

void AvatarRote::GameDestroy() {
    FadePictures(0);
    // Slightly longer than kFadeTime, so the fade can finish before the object goes.
    engine::GameObject::destroy(&game_object(), 0.6f);
}

ENGINE_COMPONENT(AvatarRote) {
    t.field("seaTurtle", &AvatarRote::seaTurtle);
    t.field("arrow", &AvatarRote::arrow);
    t.field("camPosLeft", &AvatarRote::camPosLeft);
    t.field("camPosRight", &AvatarRote::camPosRight);
    t.field("roteZ", &AvatarRote::roteZ);
    t.field("screnWith", &AvatarRote::screnWith);
    t.field("isInitPos", &AvatarRote::isInitPos);
    t.method("GameDestroy", &AvatarRote::GameDestroy);
}

}  // namespace dinosea
