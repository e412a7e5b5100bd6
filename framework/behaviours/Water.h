#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Body;
class MeshRenderer;
}  // namespace engine

namespace dinosea {

class FloatingObject;

// A block of water whose top edge is a row of spring columns (nodes). It is built when the
// scene starts from `_Size`, `_EdgeCount` and `_Shape`: a strip mesh from the deep to the
// surface colour, one trigger for the floating bodies, and a "Trigger" strip with a
// WaterDetector above each edge that turns crossings into splashes. Every physics step only the
// nodes near the camera move; then the listed floating bodies get buoyancy and drag.
class Water : public engine::Component {
  public:
    enum class Type { Animation = 0, Interaction = 1 };
    enum class Shape {
        Rectangle = 0,
        BottomEllipse = 1,
        RightHalfBottomEllipse = 2,
        LeftHalfBottomEllipse = 3,
        TopEllipse = 4,
    };

    std::vector<float> _NodeXs;
    std::vector<float> _NodeYs;
    std::vector<engine::Vec3> _Vertices;
    std::vector<float> _Velocities;
    std::vector<float> _Accelerations;
    std::vector<float> _Tops;
    std::vector<float> _Bottoms;
    std::vector<engine::Vec2> _ColliderPoints;
    Type _Type = Type::Interaction;
    Shape _Shape = Shape::Rectangle;
    engine::Color surfaceColor{1, 1, 1, 0.5f};
    engine::Color deepColor{0, 0.5f, 0.5f, 1};
    std::string waterMaterial;  // sprite that textures the strip; empty: vertex colours only
    engine::Vec2 _Size{10, 4};
    int _EdgeCount = 20;
    int _MaxActiveNodes = 200;
    float _Tension = 0.02f;
    float _Damping = 0.04f;
    float _Spread = 0.05f;
    int _IdleWaveNum = 0;
    float _IdleWaveForce = 0;
    float _IdleWavesSpeed = 0;
    engine::Prefab _Splash;
    engine::Color _SplashColor = engine::Color::white();
    float _SplashRate = 0.1f;
    std::vector<std::string> _SplashAudios;
    std::vector<std::string> _IntoWaterAudios;
    engine::Vec2 _VelocityScale{1, 1};
    engine::Vec2 _MaxVelocity{30, 30};
    bool _UseFloatingPhysics = true;
    float _Drag = 0.4f;
    float _AngularDrag = 0.1f;

    // Adds a crossing body's impulse (velocity in world units per second) at local x `xpos`.
    void Splash(float xpos, engine::Vec2 velocity);
    // Builds nodes, mesh, trigger and detectors; false (with a warning) when the water is too
    // small to have a surface.
    bool CreateWater();
    // Removes every child named "Trigger".
    void DestroyColiders();

    // The simulated window [from, to) of the last step.
    int NodeFrom() const { return m_NodeFrom; }
    int NodeTo() const { return m_NodeTo; }
    std::size_t FloatingCount() const { return m_FloatingObjects.size(); }

    void on_start() override;
    void on_physics_step() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

  private:
    void Init();
    void BuildOutline();
    void BuildMesh();
    void BuildTriggers();
    void BuildDetectors();
    engine::Color ColorAt(float local_y) const;
    void Simulate();
    void UpdateRange();
    void IdleWave();
    void WaveLaw();
    void SpreadPasses();
    void UpdateWater();
    void BufferEdge();
    void WaterFloatingPhysics();
    void Float(engine::Body& body, FloatingObject& floating, float surface_y);
    void SplashSound(float size);
    void SplashParticles(int node, float cx, float cy, float size);
    void PlayOnChild(const std::string& clip, float volume);

    engine::MeshRenderer* m_Renderer = nullptr;
    engine::Ref<engine::GameObject> m_CameraTra;
    std::vector<engine::Ref<engine::Body>> m_Rigidbodies;
    std::vector<engine::Ref<FloatingObject>> m_FloatingObjects;
    std::vector<float> m_IdleForces;
    std::vector<float> m_Left;
    std::vector<float> m_Right;
    float m_Gravity = 9.81f;
    int m_NodeCount = 0;
    int m_NodeFrom = 0;
    int m_NodeTo = 0;
    float m_MinX = 0;
    float m_MaxX = 0;
    float m_EdgeUnit = 0;
    double m_LastWaterAudioTime = -1e9;
    float m_IdleWaveCounter = 0;
    int m_LastIdleWaveColumn = -1;
    bool m_Built = false;
};

}  // namespace dinosea
