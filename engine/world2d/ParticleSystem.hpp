#pragma once
// A particle system: emission over time and in bursts, start values picked from ranges, an emission shape
// with a random-direction share, simulation speed and space, and a trigger module that reports particles
// entering trigger areas. It only simulates; ParticleSystemRenderer (world) or ui::UIParticleRenderer
// (canvas) on the same object draw it. Live particles sit in flat arrays sized once to maxParticles, so a
// frame allocates nothing and a system with no live particle costs nothing.
#include "engine/render/Affine2D.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/world2d/ParticleTriggerArea.hpp"

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
class FieldList;
class ParticleSystem;

// A value picked uniformly between min and max (equal: a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr bool operator==(const ParticleRange&) const = default;
};

// One live particle as read and written by GetParticles/SetParticles. Position and velocity are in the
// system's simulation space (the object's local space, or world space).
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
};

// Overrides for one Emit call.
struct EmitParams {
    float startLifetime = -1.0f;  // negative: the main module's range
};

class ParticleSystem : public Component {
public:
    // Bundles may ask for anything; no system holds or emits more than this.
    static constexpr int MAX_PARTICLES_CAP = 20000;
    static constexpr float MAX_RATE = 10000.0f;
    static constexpr float MAX_SIMULATION_SPEED = 100.0f;
    static constexpr float MAX_LIFETIME = 3600.0f;
    static constexpr float MAX_SIZE = 100000.0f;
    static constexpr float MAX_SPEED = 1.0e6f;

    enum class SimulationSpace { LOCAL = 0, WORLD = 1 };
    enum class ShapeType { POINT = 0, CIRCLE = 1, RECTANGLE = 2 };
    enum class StopBehavior { STOP_EMITTING = 0, STOP_EMITTING_AND_CLEAR = 1 };

    class MainModule {
    public:
        int maxParticles() const { return maxParticles_; }
        void SetMaxParticles(int count);
        ParticleRange startLifetime() const { return startLifetime_; }
        void SetStartLifetime(ParticleRange seconds);
        ParticleRange startSpeed() const { return startSpeed_; }
        void SetStartSpeed(ParticleRange speed);
        ParticleRange startSize() const { return startSize_; }
        void SetStartSize(ParticleRange size);
        Color startColor() const { return startColor_; }
        void SetStartColor(Color color) { startColor_ = color; }
        float simulationSpeed() const { return simulationSpeed_; }
        void SetSimulationSpeed(float speed);
        SimulationSpace simulationSpace() const { return simulationSpace_; }
        void SetSimulationSpace(SimulationSpace space) { simulationSpace_ = space; }
        Vec2 gravity() const { return gravity_; }
        void SetGravity(Vec2 acceleration);
        // Over each particle's life its alpha and size move linearly to these shares of the start values.
        float endAlpha() const { return endAlpha_; }
        void SetEndAlpha(float share);
        float endSize() const { return endSize_; }
        void SetEndSize(float share);
        bool playOnAwake() const { return playOnAwake_; }
        void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    private:
        friend class ParticleSystem;
        void SetRange(ParticleRange& field, ParticleRange value, float low, float high,
                      std::string_view setting);

        ParticleSystem* owner_ = nullptr;
        int maxParticles_ = 1000;
        ParticleRange startLifetime_{5.0f, 5.0f};
        ParticleRange startSpeed_{5.0f, 5.0f};
        ParticleRange startSize_{1.0f, 1.0f};
        Color startColor_ = Color::White();
        float simulationSpeed_ = 1.0f;
        SimulationSpace simulationSpace_ = SimulationSpace::LOCAL;
        Vec2 gravity_{};
        float endAlpha_ = 1.0f;
        float endSize_ = 1.0f;
        bool playOnAwake_ = true;
    };

    class EmissionModule {
    public:
        bool enabled() const { return enabled_; }
        void SetEnabled(bool value) { enabled_ = value; }
        float rateOverTime() const { return rateOverTime_; }
        void SetRateOverTime(float perSecond);

    private:
        friend class ParticleSystem;
        ParticleSystem* owner_ = nullptr;
        bool enabled_ = true;
        float rateOverTime_ = 10.0f;
    };

    class ShapeModule {
    public:
        ShapeType shapeType() const { return shapeType_; }
        void SetShapeType(ShapeType type) { shapeType_ = type; }
        // CIRCLE: radius; RECTANGLE: half width and height (scale.x, scale.y).
        float radius() const { return radius_; }
        void SetRadius(float radius);
        Vec2 boxSize() const { return boxSize_; }
        void SetBoxSize(Vec2 size);
        // Particles leave along rotation (degrees, 90 = up) spread over angle degrees.
        float rotation() const { return rotation_; }
        void SetRotation(float degrees);
        float angle() const { return angle_; }
        void SetAngle(float degrees);
        // 0: the shape's direction; 1: a fully random direction; between: blended.
        float randomDirectionAmount() const { return randomDirectionAmount_; }
        void SetRandomDirectionAmount(float amount);

    private:
        friend class ParticleSystem;
        ParticleSystem* owner_ = nullptr;
        ShapeType shapeType_ = ShapeType::POINT;
        float radius_ = 1.0f;
        Vec2 boxSize_{1.0f, 1.0f};
        float rotation_ = 90.0f;
        float angle_ = 25.0f;
        float randomDirectionAmount_ = 0.0f;
    };

    class TriggerModule {
    public:
        // Index i of the trigger areas (a component implementing ParticleTriggerArea); none clears it.
        void SetCollider(int index, Component* area);
        Component* GetCollider(int index) const;
        int colliderCount() const { return int(colliders_.size()); }
        // Particles that enter an area die there (otherwise they fly on).
        bool killOnEnter() const { return killOnEnter_; }
        void SetKillOnEnter(bool value) { killOnEnter_ = value; }

    private:
        friend class ParticleSystem;
        std::vector<Ref<Component>> colliders_;
        bool killOnEnter_ = false;
    };

    ParticleSystem();

    MainModule& main() { return main_; }
    EmissionModule& emission() { return emission_; }
    ShapeModule& shape() { return shape_; }
    TriggerModule& trigger() { return trigger_; }
    const MainModule& main() const { return main_; }

    void Play();
    void Stop(StopBehavior behavior = StopBehavior::STOP_EMITTING);
    void Clear();
    bool isPlaying() const { return playing_; }
    // Emits count particles now (capped by maxParticles); negative or zero emits nothing.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    int particleCount() const { return count_; }

    // Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Overwrites the first count live particles (count at most particleCount()).
    void SetParticles(std::span<const Particle> particles, int count);

    // Run once per frame in which at least one particle entered a trigger area, with how many did.
    std::function<void(int entered)> onParticleTrigger;

    // Steps the simulation by seconds of game time (before simulation speed). Update calls it.
    void Simulate(float seconds);
    // 0: seeded from the device's random source.
    void SetRandomSeed(uint32_t seed) { random_.seed(seed == 0 ? std::random_device{}() : seed); }

    // The object's map from local to world space.
    Affine2D LocalToWorld() const;

    // Flat views for renderers: positions, sizes and colours of the live particles, and each one's age
    // share (0 at birth, 1 at death).
    std::span<const Vec2> positions() const { return {positions_.data(), size_t(count_)}; }
    std::span<const float> sizes() const { return {sizes_.data(), size_t(count_)}; }
    std::span<const Color> colors() const { return {colors_.data(), size_t(count_)}; }
    float AgeShare(int i) const;

    void Awake() override;
    void Update() override;

    std::string TypeName() const override { return "ParticleSystem"; }
    static void DescribeFields(FieldList<ParticleSystem>& f);

    // A refused or capped setting, logged with the object's name.
    void Refuse(std::string_view setting, std::string_view what) const;

private:
    void EnsureCapacity();
    void EmitOne(float lifetimeOverride);
    void Kill(int i);
    void RunTriggers();
    float Pick(ParticleRange range);

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    TriggerModule trigger_;

    bool playing_ = false;
    bool allocated_ = false;
    float emitAccumulator_ = 0.0f;
    int count_ = 0;
    std::vector<Vec2> positions_;
    std::vector<Vec2> velocities_;
    std::vector<float> lifetimes_;  // start lifetime
    std::vector<float> remaining_;  // seconds left
    std::vector<float> startSizes_;
    std::vector<float> sizes_;  // drawn size this frame
    std::vector<Color> startColors_;
    std::vector<Color> colors_;    // drawn colour this frame
    std::vector<uint8_t> inside_;  // inside a trigger area last frame
    std::minstd_rand random_;
};

}  // namespace engine
