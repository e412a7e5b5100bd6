/*
 * Simulates water as a row of spring-driven surface nodes and draws it as a coloured mesh.
 * CreateWater fills the node arrays, builds outline, triggers and mesh, and then calls Init, which
 * reads the nodes. Each physics step chooses a window of nodes around the camera, applies idle
 * forces, moves the nodes and copies them to the mesh. Splash changes the velocity of one node,
 * and later steps spread it. The trigger callbacks keep two parallel lists of floating objects and
 * their bodies, which the step lifts towards the surface. m_Built holds back both the step and
 * Splash until a build succeeds.
 */
#include "framework/behaviours/Water.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/behaviours/FloatingObject.h"
#include "framework/behaviours/WaterDetector.h"

namespace dinosea {

namespace {

constexpr int kSpreadPasses = 8;
constexpr int kWarmUpSteps = 60;
constexpr int kBufferedEdgeNodes = 6;
constexpr char kTriggerName[] = "Trigger";

// Ties round away from zero, for the window's ends and the splash node alike.
int nearest(float v) {
    return static_cast<int>(std::lround(v));
}

// Degrees mapped to (-180, 180].
float signed_degrees(float degrees) {
    float a = engine::normalize_degrees(degrees);
    // 270 becomes -90, while 180 stays 180.
    return a > 180 ? a - 360 : a;
}

}  // namespace

// --- building ---

bool Water::CreateWater() {
    // Cleared first, so that a build that fails below leaves the step and Splash idle.
    m_Built = false;
    DestroyColiders();
    if (_EdgeCount < 1 || _Size.x <= 0) {
        engine::Log::warning(
            "Water on " + game_object().path() +
            ": needs _EdgeCount of at least 1 and a positive width; it stays still");
        set_enabled(false);
        return false;
    }
    // An edge is the gap between two nodes, so there is one node more than edges.
    m_NodeCount = _EdgeCount + 1;
    const auto n = static_cast<std::size_t>(m_NodeCount);
    m_IdleForces.assign(n, 0);
    m_Left.assign(n, 0);
    m_Right.assign(n, 0);
    _NodeXs.assign(n, 0);
    _Velocities.assign(n, 0);
    _Accelerations.assign(n, 0);
    // Nodes are evenly spaced around local 0: a width of 10 with 5 edges gives -5, -3, -1, 1, 3,
    // 5.
    for (int i = 0; i < m_NodeCount; ++i)
        _NodeXs[static_cast<std::size_t>(i)] =
            -_Size.x / 2 + _Size.x * static_cast<float>(i) / static_cast<float>(_EdgeCount);
    // The outline comes first because the triggers read _ColliderPoints and the mesh reads
    // _Bottoms and _NodeYs.
    BuildOutline();
    BuildTriggers();
    BuildMesh();
    if (_Type == Type::Interaction) BuildDetectors();
    m_Built = true;
    Init();
    // The warm-up moves the whole surface; later steps set the window in UpdateRange.
    m_NodeFrom = 0;
    m_NodeTo = m_NodeCount;
    // The same limit as in IdleWave, which does nothing on a water with fewer than 10 nodes per
    // wave. The warm-up lets idle waves be under way from the start.
    if (m_NodeCount >= 10 * _IdleWaveNum) {
        for (int i = 0; i < kWarmUpSteps; ++i) {
            IdleWave();
            WaveLaw();
            UpdateWater();
        }
    }
    return true;
}

// Starts from a flat block and bends its top or bottom along h * sqrt(1 - u * u). u runs from -1
// to 1 for a whole ellipse, 0 to 1 for the right half and -1 to 0 for the left half. With h = 4 a
// bottom ellipse has its bottom at 2 - 4 = -2 in the middle and at 2, level with the top, at both
// ends.
void Water::BuildOutline() {
    const float w = _Size.x, h = _Size.y, e = static_cast<float>(_EdgeCount);
    const auto n = static_cast<std::size_t>(m_NodeCount);
    _Tops.assign(n, h / 2);
    _Bottoms.assign(n, -h / 2);
    _ColliderPoints.clear();
    for (std::size_t i = 0; i < n; ++i) {
        float fi = static_cast<float>(i);
        float u = 0;
        switch (_Shape) {
            case Shape::Rectangle:
                // This continues the for loop, so a rectangle keeps the flat values set above.
                continue;
            case Shape::BottomEllipse:
            case Shape::TopEllipse:
                u = (w * fi / e - w / 2) / (w / 2);
                break;
            case Shape::RightHalfBottomEllipse:
                u = fi / e;
                break;
            case Shape::LeftHalfBottomEllipse:
                u = fi / e - 1;
                break;
        }
        // Rounding can push u * u just over 1; the max keeps the square root from giving NaN.
        float depth = h * std::sqrt(std::max(0.0f, 1 - u * u));
        if (_Shape == Shape::TopEllipse) {
            _Tops[i] = -h / 2 + depth;
            _ColliderPoints.push_back({_NodeXs[i], _Tops[i]});
        } else {
            _Bottoms[i] = h / 2 - depth;
        }
    }
    // The surface starts at rest: _Tops stays as the height each node is pulled back to, while
    // _NodeYs moves.
    _NodeYs = _Tops;
}

// One trigger collects the floating bodies: the dome's outline for a top ellipse, the block's
// box for every other shape.
void Water::BuildTriggers() {
    if (_Shape == Shape::TopEllipse) {
        auto* polygon = game_object().get_or_add_component<engine::PolygonCollider>();
        polygon->set_trigger(true);
        polygon->set_points(_ColliderPoints);
        return;
    }
    auto* box = game_object().get_or_add_component<engine::BoxCollider>();
    box->set_trigger(true);
    box->set_size(_Size);
    box->set_offset({0, 0});
}

engine::Color Water::ColorAt(float local_y) const {
    // The blend follows the local height itself, not a share of the block's height: 0 and below is
    // deepColor, 0.25 a quarter of the way, 1 and above surfaceColor.
    return engine::lerp(deepColor, surfaceColor, engine::clamp01(local_y));
}

void Water::BuildMesh() {
    m_Renderer = game_object().get_or_add_component<engine::MeshRenderer>();
    engine::Mesh& mesh = m_Renderer->mesh;
    mesh.clear();
    const float e = static_cast<float>(_EdgeCount);
    // Each node adds its bottom vertex at index 2k and its surface vertex at 2k + 1. The triangles
    // below and UpdateWater rely on this order.
    for (int i = 0; i < m_NodeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        mesh.vertices.push_back({_NodeXs[k], _Bottoms[k], 0});
        mesh.vertices.push_back({_NodeXs[k], _NodeYs[k], 0});
        mesh.uv.push_back({static_cast<float>(i) / e, 0});
        mesh.uv.push_back({static_cast<float>(i) / e, 1});
        mesh.colors.push_back(ColorAt(_Bottoms[k]));
        mesh.colors.push_back(ColorAt(_NodeYs[k]));
    }
    for (int k = 0; k < _EdgeCount; ++k) {
        int n = 2 * k;
        // Two triangles fill the quad between nodes k and k + 1: for k = 1 they are 2, 3, 5 and 5,
        // 4, 2.
        mesh.triangles.insert(mesh.triangles.end(), {n, n + 1, n + 3, n + 3, n + 2, n});
    }
    _Vertices = mesh.vertices;
    if (!waterMaterial.empty()) m_Renderer->sprite = waterMaterial;
}

// Gives each edge its own trigger child, centred between the edge's two nodes. With a width of 10
// and 5 edges the first strip is at x = -4 and has an x scale of 2. The shared name is how
// DestroyColiders finds the strips again.
void Water::BuildDetectors() {
    const float w = _Size.x, e = static_cast<float>(_EdgeCount);
    for (int k = 0; k < _EdgeCount; ++k) {
        auto* strip = engine::GameObject::create(kTriggerName, &game_object());
        strip->set_layer(game_object().layer());
        float x = -w / 2 + w * (static_cast<float>(k) + 0.5f) / e;
        strip->transform().set_local_position({x, _Tops[static_cast<std::size_t>(k)] - 0.5f, 0});
        strip->transform().set_local_scale({w / e, 1, 1});
        strip->add_component<engine::BoxCollider>()->set_trigger(true);
        strip->add_component<WaterDetector>();
    }
}

// Removes the strips of an earlier build at once, before new ones are made. It goes by name alone,
// so another direct child called "Trigger" is destroyed too.
void Water::DestroyColiders() {
    for (engine::GameObject* child : game_object().children())
        if (child->name() == kTriggerName) engine::GameObject::destroy_now(child);
}

void Water::Init() {
    if (engine::Engine* e = engine::Engine::current_or_null())
        m_Gravity = std::fabs(e->service<engine::PhysicsWorld>().gravity().y);
    m_IdleForces.assign(static_cast<std::size_t>(m_NodeCount), 0);
    if (engine::Camera* camera = engine::Camera::main()) m_CameraTra = &camera->game_object();
    // Needs two nodes, which the _EdgeCount check in CreateWater guarantees.
    m_EdgeUnit = _NodeXs[1] - _NodeXs[0];
    // Half a window's width. Once the camera is farther than this beyond an end node, its window
    // no longer reaches the water.
    float reach = m_EdgeUnit * static_cast<float>(_MaxActiveNodes) / 2;
    m_MinX = _NodeXs.front() - reach;
    m_MaxX = _NodeXs.back() + reach;
}

// --- each physics step ---

void Water::on_start() {
    CreateWater();
}

void Water::on_physics_step() {
    if (!m_Built) return;
    Simulate();
    if (_UseFloatingPhysics && _Type == Type::Interaction) WaterFloatingPhysics();
}

void Water::Simulate() {
    UpdateRange();
    IdleWave();
    WaveLaw();
    UpdateWater();
}

void Water::UpdateRange() {
    // Without a camera to follow, the whole surface is simulated.
    if (!m_CameraTra) {
        m_NodeFrom = 0;
        m_NodeTo = m_NodeCount;
        return;
    }
    // Taken into local space, where the node positions are, so the window stays right when the
    // water is moved or scaled.
    float p = transform().inverse_transform_point(m_CameraTra->transform().position()).x;
    if (p < m_MinX || p > m_MaxX) {
        // An empty window makes WaveLaw and UpdateWater do nothing, so the surface freezes until
        // the camera returns.
        m_NodeFrom = m_NodeTo = 0;
        return;
    }
    if (m_NodeCount < _MaxActiveNodes) {
        m_NodeFrom = 0;
        m_NodeTo = m_NodeCount;
        return;
    }
    float half = static_cast<float>(_MaxActiveNodes) * m_EdgeUnit / 2;
    // m_NodeTo is exclusive and may equal m_NodeCount. For nodes from -50 to 50 at spacing 1, a
    // limit of 20 and the camera at -45, the ends come out as -5, clamped to 0, and 15, so nodes 0
    // to 14 move.
    m_NodeFrom = std::clamp(nearest((p - half - _NodeXs[0]) / m_EdgeUnit), 0, m_NodeCount);
    m_NodeTo = std::clamp(nearest((p + half - _NodeXs[0]) / m_EdgeUnit), 0, m_NodeCount);
}

// Splits the nodes into _IdleWaveNum equal sections and sweeps one push through all of them in
// parallel. With 40 nodes and 4 waves the sections are 10 long, and column 3 pushes nodes 3, 13,
// 23 and 33.
void Water::IdleWave() {
    if (_IdleWaveNum < 1 || _IdleWaveForce <= 0 || m_NodeCount < 10 * _IdleWaveNum) return;
    std::fill(m_IdleForces.begin(), m_IdleForces.end(), 0.0f);
    const int spacing = m_NodeCount / _IdleWaveNum;
    const auto last = static_cast<float>(spacing - 1);
    m_IdleWaveCounter = engine::move_towards(m_IdleWaveCounter, last,
                                             engine::Time::fixed_delta() * _IdleWavesSpeed);
    const int column = static_cast<int>(m_IdleWaveCounter);
    // The forces were zeroed above, so a column is pushed for a single step, when the counter
    // first reaches it. WaveLaw negates the sum, so the negative entry lifts the node.
    if (column != m_LastIdleWaveColumn) {
        for (int j = 0; j < _IdleWaveNum; ++j)
            m_IdleForces[static_cast<std::size_t>(column + j * spacing)] -= _IdleWaveForce;
        m_LastIdleWaveColumn = column;
    }
    // The exact comparison works because move_towards stops on its target instead of passing it.
    if (m_IdleWaveCounter == last) m_IdleWaveCounter = 0;
}

// Pulls each node in the window back to its rest height like a damped spring. Speeds are per step,
// with no time factor, so a different step rate changes how fast waves run. The height moves by
// the old velocity first: a resting node 1 above its top with a tension of 0.02 stays put this
// step and leaves with a velocity of -0.02.
void Water::WaveLaw() {
    for (int i = m_NodeFrom; i < m_NodeTo; ++i) {
        const auto k = static_cast<std::size_t>(i);
        float a =
            -(_Tension * (_NodeYs[k] - _Tops[k]) + _Velocities[k] * _Damping + m_IdleForces[k]);
        _Accelerations[k] = a;
        _NodeYs[k] += _Velocities[k];
        _Velocities[k] += a;
    }
    SpreadPasses();
}

// The neighbours just outside the window are held still in speed while their heights follow
// their inside neighbour.
void Water::SpreadPasses() {
    const int last = m_NodeCount - 1;
    // The first loop changes only velocities and notes the height differences; the second applies
    // them to the heights. Merging the loops would make the result depend on node order. Each pass
    // carries a height change one node further, so it can travel up to eight nodes per step.
    for (int pass = 0; pass < kSpreadPasses; ++pass) {
        for (int j = m_NodeFrom; j < m_NodeTo; ++j) {
            const auto k = static_cast<std::size_t>(j);
            if (j >= 1) {
                m_Left[k] = _Spread * (_NodeYs[k] - _NodeYs[k - 1]);
                _Velocities[k - 1] = j == m_NodeFrom ? 0 : _Velocities[k - 1] + m_Left[k];
            }
            if (j < last) {
                m_Right[k] = _Spread * (_NodeYs[k] - _NodeYs[k + 1]);
                _Velocities[k + 1] = j == m_NodeTo - 1 ? 0 : _Velocities[k + 1] + m_Right[k];
            }
        }
        for (int j = m_NodeFrom; j < m_NodeTo; ++j) {
            const auto k = static_cast<std::size_t>(j);
            if (j >= 1) _NodeYs[k - 1] += m_Left[k];
            if (j < last) _NodeYs[k + 1] += m_Right[k];
        }
    }
}

void Water::UpdateWater() {
    if (m_NodeFrom >= m_NodeTo) return;
    engine::Mesh& mesh = m_Renderer->mesh;
    for (int i = m_NodeFrom; i < m_NodeTo; ++i) {
        const auto k = static_cast<std::size_t>(i);
        mesh.vertices[2 * k] = {_NodeXs[k], _Bottoms[k], 0};
        mesh.vertices[2 * k + 1] = {_NodeXs[k], _NodeYs[k], 0};
        // The bottom never moves, so only the surface vertex needs a new colour.
        mesh.colors[2 * k + 1] = ColorAt(_NodeYs[k]);
        _Vertices[2 * k] = mesh.vertices[2 * k];
        _Vertices[2 * k + 1] = mesh.vertices[2 * k + 1];
    }
    // This runs after the copy, so the mesh holds the heights from before the damping; the damped
    // ones are where the next step starts.
    BufferEdge();
}

// The outermost node on each side stays at rest and the next ones keep a growing share of
// their displacement. A short water damps at most half its nodes from each side.
void Water::BufferEdge() {
    const int count = std::min(kBufferedEdgeNodes, m_NodeCount / 2);
    const auto last = static_cast<std::size_t>(m_NodeCount - 1);
    for (int i = 0; i < count; ++i) {
        // The share kept grows from 0 at the end node by a sixth per node: at i = 3 a displacement
        // of 0.4 becomes 0.2.
        const float f = static_cast<float>(i) / kBufferedEdgeNodes;
        const auto a = static_cast<std::size_t>(i), b = last - a;
        _NodeYs[a] = _Tops[a] + f * (_NodeYs[a] - _Tops[a]);
        _NodeYs[b] = _Tops[b] + f * (_NodeYs[b] - _Tops[b]);
    }
}

// --- splashes ---

void Water::Splash(float xpos, engine::Vec2 velocity) {
    if (_Type == Type::Animation || !m_Built) return;
    engine::Vec2 v = velocity * 0.1f;
    // Both parts are scaled to a tenth and then limited: with a scale of 1 and a _MaxVelocity of
    // 10, a speed of -8 becomes -0.8 and is cut to -0.5.
    float cx =
        engine::clamp(v.x * _VelocityScale.x, -0.05f * _MaxVelocity.x, 0.05f * _MaxVelocity.x);
    float cy =
        engine::clamp(v.y * _VelocityScale.y, -0.05f * _MaxVelocity.y, 0.05f * _MaxVelocity.y);
    const float x0 = _NodeXs.front(), xn = _NodeXs.back();
    if (xpos < x0 || xpos > xn) return;
    const int node = nearest((xpos - x0) / (xn - x0) * static_cast<float>(m_NodeCount - 1));
    // The vertical part keeps its sign, while sideways motion lifts the node whichever way it
    // goes: cy = -0.5 and cx = 0.1 add -0.4 + 0.02 = -0.38.
    _Velocities[static_cast<std::size_t>(node)] += 0.8f * cy + 0.2f * std::fabs(cx);
    if (!_Splash || !engine::Random::global().chance(_SplashRate)) return;
    // The same values give 0.2 + 0.5 + 2 = 2.7, which sets the loudness, the particle lifetime and
    // how long the spray object stays.
    const float size = 2 * std::fabs(cx) + 0.5f + 4 * std::fabs(cy);
    SplashSound(size);
    SplashParticles(node, cx, cy, size);
}

void Water::SplashSound(float size) {
    if (!m_Renderer || !m_Renderer->is_visible() || _SplashAudios.empty()) return;
    double now = engine::Time::now();
    // A gap drawn anew between 0.15 and 0.3 keeps many splashes in a row from piling up sounds.
    if (now - m_LastWaterAudioTime <= engine::Random::global().range(0.15f, 0.3f)) return;
    PlayOnChild(engine::Random::global().pick(_SplashAudios), size * 0.5f);
    m_LastWaterAudioTime = now;
}

// Plays the clip on a temporary child that is destroyed after the clip's length. A clip that does
// not load returns before the child is made, and volumes over 1 are clamped.
void Water::PlayOnChild(const std::string& clip_name, float volume) {
    auto clip = engine::AudioClip::load(clip_name);
    if (!clip) return;
    auto* holder = engine::GameObject::create("Audio:" + clip_name, &game_object());
    auto* source = holder->add_component<engine::AudioSource>();
    source->set_clip(clip);
    source->set_volume(engine::clamp01(volume));
    source->play();
    engine::GameObject::destroy(holder, clip->length());
}

// The spray leaves upwards, tilted towards the side the body was moving to.
void Water::SplashParticles(int node, float cx, float cy, float size) {
    const auto k = static_cast<std::size_t>(node);
    engine::Vec3 at = transform().transform_point({_NodeXs[k], _NodeYs[k] - 0.5f, 0});
    engine::GameObject* splash = _Splash.instantiate(at, 0, &game_object());
    if (!splash) return;
    for (auto* particles : splash->get_components_in_children<engine::ParticleSystem>()) {
        particles->start_color = _SplashColor;
        // Grows with the square of the vertical speed from a base of 6: cy = -0.5 gives 2.25
        // squared plus 5, about 10.
        particles->start_speed = std::pow(std::fabs(2.5f * cy) + 1, 2.0f) + 5;
        particles->start_lifetime = size;
        // 90 is straight up and the tilt is limited to 75 either way, so the spray stays between
        // 15 and 165 degrees.
        particles->direction = 90 - engine::clamp(cx * 45, -75.0f, 75.0f);
        if (m_Renderer) {
            particles->set_sorting_layer(m_Renderer->sorting_layer());
            particles->set_sorting_order(m_Renderer->sorting_order());
        }
        particles->play();
    }
    engine::GameObject::destroy(splash, size);
}

// --- floating bodies ---

void Water::on_trigger_enter(engine::Collider& other) {
    auto* floating = other.game_object().get_component<FloatingObject>();
    if (!floating) return;
    // An object with several colliders can enter more than once but must be listed only once, or
    // it would be lifted twice.
    for (const auto& listed : m_FloatingObjects)
        if (listed.get() == floating) return;
    engine::Body* body = other.attached_body();
    if (!_IntoWaterAudios.empty() && _Type == Type::Interaction) {
        // Loudness follows speed: 10 gives 0.5, and 20 or more full volume.
        float volume = body ? body->velocity().length() * 0.05f : 1.0f;
        PlayOnChild(engine::Random::global().pick(_IntoWaterAudios), volume);
    }
    // Added even when null, so that both lists keep the same indexes; WaterFloatingPhysics drops
    // such a pair.
    m_Rigidbodies.emplace_back(body);
    m_FloatingObjects.emplace_back(floating);
}

void Water::on_trigger_exit(engine::Collider& other) {
    auto* floating = other.game_object().get_component<FloatingObject>();
    if (!floating) return;
    for (std::size_t i = 0; i < m_FloatingObjects.size(); ++i) {
        if (m_FloatingObjects[i].get() != floating) continue;
        m_FloatingObjects.erase(m_FloatingObjects.begin() + static_cast<std::ptrdiff_t>(i));
        m_Rigidbodies.erase(m_Rigidbodies.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// A body destroyed inside the water sends no leave notification, so the dead are dropped here.
void Water::WaterFloatingPhysics() {
    // Going backwards, an erase shifts only entries that have been checked already.
    for (std::size_t i = m_FloatingObjects.size(); i-- > 0;) {
        if (m_FloatingObjects[i] && m_Rigidbodies[i]) continue;
        m_FloatingObjects.erase(m_FloatingObjects.begin() + static_cast<std::ptrdiff_t>(i));
        m_Rigidbodies.erase(m_Rigidbodies.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Bodies float against the rest level of the block's top, not against the moving nodes.
    const float surface_y = transform().transform_point({_Size.x / 2, _Size.y / 2, 0}).y;
    for (std::size_t i = 0; i < m_FloatingObjects.size(); ++i) {
        FloatingObject& floating = *m_FloatingObjects[i];
        engine::Body& body = *m_Rigidbodies[i];
        // Inactive ones are skipped but stay listed, so they float again once enabled.
        if (!floating.is_active_and_enabled() || !body.is_active_and_enabled()) continue;
        if (floating.CanFloat()) Float(body, floating, surface_y);
    }
}

void Water::Float(engine::Body& body, FloatingObject& floating, float surface_y) {
    // How far the object's lower side is under the surface, less its allowed sink. With the
    // surface at 5, a centre at 4.5, a height of 2 and a sink of 0.5 this is 5 - 3.5 - 0.5 = 1, so
    // half of it counts as immersed.
    float depth = surface_y - (floating.m_Pos().y - floating._Size.y / 2) - floating._SinikDepth;
    if (floating.useSway) {
        auto t = static_cast<float>(engine::Time::now());
        // Takes away between 0 and _SwayRange in a sine rhythm, so the body bobs instead of
        // resting at one depth.
        depth -=
            floating._SwayRange * 0.5f * (std::sin(floating._SwaySpeed * 2 * engine::kPi * t) + 1);
    }
    const float immersed = engine::clamp01(depth / floating._Size.y);
    const float mass = body.mass();
    // Lift equals weight when the immersed share equals _Density: 0.5 floats half under, and above
    // 1 the body sinks even when fully immersed.
    engine::Vec2 lift{0, immersed * mass * body.gravity_scale() * m_Gravity / floating._Density};
    // Drag is multiplied by mass so that heavy and light bodies slow down at the same rate.
    body.add_force(lift - body.velocity() * (_Drag * mass));
    // The signed angle turns the body upright the short way: at 350 degrees the torque is +10
    // times the mass.
    if (floating._FixRotation) body.add_torque(-signed_degrees(body.rotation()) * mass);
    body.add_torque(-body.angular_velocity() * _AngularDrag);
}

// --- data ---

using WaterType = Water::Type;
using WaterShape = Water::Shape;
ENGINE_ENUM(WaterType, {"Animation", WaterType::Animation},
            {"Interaction", WaterType::Interaction});
ENGINE_ENUM(WaterShape, {"Rectangle", WaterShape::Rectangle},
            {"BottomEllipse", WaterShape::BottomEllipse},
            {"RightHalfBottomEllipse", WaterShape::RightHalfBottomEllipse},
            {"LeftHalfBottomEllipse", WaterShape::LeftHalfBottomEllipse},
            {"TopEllipse", WaterShape::TopEllipse});

// Values loaded into the node arrays do not last: a successful build in on_start fills them again
// from _Size, _EdgeCount and _Shape.
ENGINE_COMPONENT(Water) {
    t.field("_NodeXs", &Water::_NodeXs);
    t.field("_NodeYs", &Water::_NodeYs);
    t.field("_Vertices", &Water::_Vertices);
    t.field("_Velocities", &Water::_Velocities);
    t.field("_Accelerations", &Water::_Accelerations);
    t.field("_Tops", &Water::_Tops);
    t.field("_Bottoms", &Water::_Bottoms);
    t.field("_ColliderPoints", &Water::_ColliderPoints);
    t.field("_Type", &Water::_Type);
    t.field("_Shape", &Water::_Shape);
    t.field("surfaceColor", &Water::surfaceColor);
    t.field("deepColor", &Water::deepColor);
    t.field("waterMaterial", &Water::waterMaterial);
    t.field("_Size", &Water::_Size);
    t.field("_EdgeCount", &Water::_EdgeCount);
    t.field("_MaxActiveNodes", &Water::_MaxActiveNodes);
    t.field("_Tension", &Water::_Tension);
    t.field("_Damping", &Water::_Damping);
    t.field("_Spread", &Water::_Spread);
    t.field("_IdleWaveNum", &Water::_IdleWaveNum);
    t.field("_IdleWaveForce", &Water::_IdleWaveForce);
    t.field("_IdleWavesSpeed", &Water::_IdleWavesSpeed);
    t.field("_Splash", &Water::_Splash);
    t.field("_SplashColor", &Water::_SplashColor);
    t.field("_SplashRate", &Water::_SplashRate);
    t.field("_SplashAudios", &Water::_SplashAudios);
    t.field("_IntoWaterAudios", &Water::_IntoWaterAudios);
    t.field("_VelocityScale", &Water::_VelocityScale);
    t.field("_MaxVelocity", &Water::_MaxVelocity);
    t.field("_UseFloatingPhysics", &Water::_UseFloatingPhysics);
    t.field("_Drag", &Water::_Drag);
    t.field("_AngularDrag", &Water::_AngularDrag);
}

}  // namespace dinosea
