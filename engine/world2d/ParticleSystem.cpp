/*
 * Simulates particles without drawing them, as structure-of-arrays data in which index i means the
 * same particle in each array and the first count_ slots are live. Update passes the frame time to
 * Simulate, which ages, kills and moves the live particles, then emits what the rate has built up,
 * then tests the trigger areas. Emission goes through Emit and EmitOne, which append at the end,
 * while Kill fills the gap from the end, so indices do not stay with a particle. Module setters
 * check their values before storing them, so the simulation can use them without further tests.
 * DescribeFields routes bundle values through those same setters.
 */
#include "engine/world2d/ParticleSystem.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/CanvasSystem.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

bool Finite(float v) {
    return std::isfinite(v);
}

// A range from a bundle: finite, ordered, within [low, high]; false (logged by the caller) when not finite.
bool Checked(ParticleRange& r, float low, float high, bool& clamped) {
    // Tested first because NaN compares false with everything, so neither the swap nor the clamp
    // below would catch it.
    if (!Finite(r.min) || !Finite(r.max)) {
        return false;
    }
    // Pick needs min <= max, so a reversed pair is turned round rather than refused.
    if (r.min > r.max) {
        std::swap(r.min, r.max);
    }
    // Copied after the swap, so reordering alone is not reported as clamping. With limits 0 and
    // 3600, {5, 2} becomes {2, 5} unreported, while {5, -1} becomes {0, 5} and sets clamped.
    const ParticleRange before = r;
    r.min = std::clamp(r.min, low, high);
    r.max = std::clamp(r.max, low, high);
    clamped = !(r == before);
    return true;
}

// Accepts three spellings of a range: 3 gives {3, 3}, [1, 2] gives {1, 2}, and an object gives its
// min and max. Order and limits are not checked here; the module setter that receives the result
// does that.
void ReadRange(const boost::json::value& value, ParticleRange& out) {
    if (value.is_number()) {
        const float v = float(value.to_number<double>());
        out = {v, v};
    } else if (value.is_array() && value.get_array().size() == 2 && value.get_array()[0].is_number() &&
               value.get_array()[1].is_number()) {
        out = {float(value.get_array()[0].to_number<double>()),
               float(value.get_array()[1].to_number<double>())};
    } else if (value.is_object() && value.get_object().contains("min") &&
               value.get_object().contains("max")) {
        out = {float(value.get_object().at("min").to_number<double>()),
               float(value.get_object().at("max").to_number<double>())};
    } else {
        throw FieldError("expected a number, [min, max] or {\"min\", \"max\"}");
    }
}

float ReadFloat(const boost::json::value& value) {
    if (!value.is_number()) {
        throw FieldError("expected a number");
    }
    return float(value.to_number<double>());
}

}  // namespace

// ---- modules ----

void ParticleSystem::MainModule::SetMaxParticles(int count) {
    // Out-of-range counts are replaced by the nearest limit, so maxParticles_ stays within 0 and
    // the cap and converts to size_t without wrapping.
    if (count < 0) {
        owner_->Refuse("maxParticles", fmt::format("{} is negative, 0 used", count));
        count = 0;
    } else if (count > MAX_PARTICLES_CAP) {
        owner_->Refuse("maxParticles", fmt::format("{} is over the cap, {} used", count, MAX_PARTICLES_CAP));
        count = MAX_PARTICLES_CAP;
    }
    maxParticles_ = count;
    // Applied at once: lowering the limit below the live count drops the particles at the end of
    // the arrays.
    owner_->EnsureCapacity();
}

// A range setting: kept as it was when not finite, clamped (and logged) outside [low, high].
void ParticleSystem::MainModule::SetRange(ParticleRange& field, ParticleRange value, float low, float high,
                                          std::string_view setting) {
    // value is a by-value copy that Checked reorders and clamps in place; field is written only
    // once it has passed.
    bool clamped = false;
    if (!Checked(value, low, high, clamped)) {
        owner_->Refuse(setting, "not a finite number, kept as it was");
        return;
    }
    if (clamped) {
        owner_->Refuse(setting, fmt::format("clamped to [{}, {}]", low, high));
    }
    field = value;
}

void ParticleSystem::MainModule::SetStartLifetime(ParticleRange seconds) {
    SetRange(startLifetime_, seconds, 0.0f, MAX_LIFETIME, "startLifetime");
}

void ParticleSystem::MainModule::SetStartSpeed(ParticleRange speed) {
    // Speed may be negative, which sends a particle backwards along its heading; lifetime and size
    // start at 0.
    SetRange(startSpeed_, speed, -MAX_SPEED, MAX_SPEED, "startSpeed");
}

void ParticleSystem::MainModule::SetStartSize(ParticleRange size) {
    SetRange(startSize_, size, 0.0f, MAX_SIZE, "startSize");
}

void ParticleSystem::MainModule::SetSimulationSpeed(float speed) {
    // Zero is allowed and freezes the system: Simulate then gets a step of 0 and returns before
    // ageing or emitting anything.
    if (!Finite(speed) || speed < 0.0f) {
        owner_->Refuse("simulationSpeed", "not a finite number of 0 or more, kept as it was");
        return;
    }
    if (speed > MAX_SIMULATION_SPEED) {
        owner_->Refuse("simulationSpeed", "over the cap");
        speed = MAX_SIMULATION_SPEED;
    }
    simulationSpeed_ = speed;
}

void ParticleSystem::MainModule::SetGravity(Vec2 acceleration) {
    if (!Finite(acceleration.x) || !Finite(acceleration.y)) {
        owner_->Refuse("gravity", "not finite, kept as it was");
        return;
    }
    gravity_ = acceleration;
}

void ParticleSystem::MainModule::SetEndAlpha(float share) {
    // A value that is not finite leaves the old share in place without a log entry.
    endAlpha_ = Finite(share) ? std::clamp(share, 0.0f, 1.0f) : endAlpha_;
}

void ParticleSystem::MainModule::SetEndSize(float share) {
    endSize_ = Finite(share) ? std::clamp(share, 0.0f, 100.0f) : endSize_;
}

void ParticleSystem::EmissionModule::SetRateOverTime(float perSecond) {
    // Unlike most setters here, a bad rate does not keep the old value but turns emission over
    // time off.
    if (!Finite(perSecond) || perSecond < 0.0f) {
        owner_->Refuse("rateOverTime", "not a finite number of 0 or more, 0 used");
        perSecond = 0.0f;
    } else if (perSecond > MAX_RATE) {
        owner_->Refuse("rateOverTime", fmt::format("over the cap, {} used", MAX_RATE));
        perSecond = MAX_RATE;
    }
    rateOverTime_ = perSecond;
}

void ParticleSystem::ShapeModule::SetRadius(float radius) {
    if (!Finite(radius) || radius < 0.0f) {
        owner_->Refuse("shape radius", "not a finite number of 0 or more, kept as it was");
        return;
    }
    radius_ = std::min(radius, MAX_SIZE);
}

void ParticleSystem::ShapeModule::SetBoxSize(Vec2 size) {
    if (!Finite(size.x) || !Finite(size.y) || size.x < 0.0f || size.y < 0.0f) {
        owner_->Refuse("shape box", "not finite sizes of 0 or more, kept as it was");
        return;
    }
    boxSize_ = {std::min(size.x, MAX_SIZE), std::min(size.y, MAX_SIZE)};
}

void ParticleSystem::ShapeModule::SetRotation(float degrees) {
    // Not wrapped to one turn, since sine and cosine are periodic: 450 aims the same way as 90.
    rotation_ = Finite(degrees) ? degrees : rotation_;
}

void ParticleSystem::ShapeModule::SetAngle(float degrees) {
    // This is the full spread, half to each side of the rotation, so 360 already covers every
    // direction.
    angle_ = Finite(degrees) ? std::clamp(degrees, 0.0f, 360.0f) : angle_;
}

void ParticleSystem::ShapeModule::SetRandomDirectionAmount(float amount) {
    randomDirectionAmount_ = Finite(amount) ? std::clamp(amount, 0.0f, 1.0f) : randomDirectionAmount_;
}

void ParticleSystem::TriggerModule::SetCollider(int index, Component* area) {
    // Bounds the list at 64 slots, so a stray index cannot make it grow without limit; such a call
    // is ignored.
    if (index < 0 || index > 63) {
        return;
    }
    // Grows to reach the index: setting index 5 on an empty list makes six slots. Clearing a slot
    // later does not shrink the list, so colliderCount counts slots, not areas in use.
    if (size_t(index) >= colliders_.size()) {
        colliders_.resize(size_t(index) + 1);
    }
    colliders_[size_t(index)] = Ref<Component>(area);
}

Component* ParticleSystem::TriggerModule::GetCollider(int index) const {
    return index >= 0 && size_t(index) < colliders_.size() ? colliders_[size_t(index)].Get() : nullptr;
}

// ---- system ----

ParticleSystem::ParticleSystem() {
    // The modules keep a raw pointer back to this object for logging and resizing, so it must be
    // set before any of their setters run and the system must stay at this address.
    main_.owner_ = this;
    emission_.owner_ = this;
    shape_.owner_ = this;
    random_.seed(std::random_device{}());
}

// Only logs; the caller decides which value is used instead. The object may be missing, in which
// case the name is left blank.
void ParticleSystem::Refuse(std::string_view setting, std::string_view what) const {
    Log::Warning(fmt::format("ParticleSystem on \"{}\": {} {}", gameObject() ? gameObject()->name() : "",
                             setting, what));
}

void ParticleSystem::EnsureCapacity() {
    // Arrays come with the first particle, so a system that never emits holds none.
    if (!allocated_) {
        return;
    }
    const size_t n = size_t(main_.maxParticles_);
    // Cut before the arrays shrink, so count_ does not point past their end.
    count_ = std::min(count_, int(n));
    // positions_ is resized first and inside_ last, so both having size n means the arrays between
    // them do too.
    if (positions_.size() == n && inside_.size() == n) {
        return;
    }
    // Resizing may move the storage, so spans taken earlier from positions(), sizes() or colors()
    // must not be used after this. A new per-particle array has to be added here, in EmitOne and
    // in Kill.
    positions_.resize(n);
    velocities_.resize(n);
    lifetimes_.resize(n);
    remaining_.resize(n);
    startSizes_.resize(n);
    sizes_.resize(n);
    startColors_.resize(n);
    colors_.resize(n);
    inside_.resize(n);
}

Affine2D ParticleSystem::LocalToWorld() const {
    return ui::CanvasSystem::WorldMatrixOf(gameObject());
}

float ParticleSystem::Pick(ParticleRange range) {
    // A constant draws no random number, so turning it into a real range shifts the later draws of
    // a seeded system.
    if (range.min == range.max) {
        return range.min;
    }
    return std::uniform_real_distribution<float>(range.min, range.max)(random_);
}

void ParticleSystem::Awake() {
    if (main_.playOnAwake_) {
        Play();
    }
}

void ParticleSystem::Play() {
    // Emits nothing itself; the next Simulate with a positive step does. Live particles and the
    // emission fraction are left as they are, so calling it while playing changes nothing.
    playing_ = true;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    playing_ = false;
    // Drops the fraction of a particle still owed, so a later Play starts counting from zero.
    // Particles already live keep moving and ageing in Simulate unless they are cleared.
    emitAccumulator_ = 0.0f;
    if (behavior == StopBehavior::STOP_EMITTING_AND_CLEAR) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    // The arrays keep their size and old contents; EmitOne overwrites a slot in full before it
    // counts as live again.
    count_ = 0;
}

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    // Returning before the allocation keeps a system that emits nothing free of arrays.
    if (count <= 0 || main_.maxParticles_ == 0) {
        return;
    }
    if (!allocated_) {
        allocated_ = true;
        EnsureCapacity();
    }
    // A negative or non-finite override ends up negative, which tells EmitOne to pick from the
    // main module's range. Zero is a real override: that particle dies in the next step.
    const float lifetime =
        Finite(params.startLifetime) ? std::min(params.startLifetime, MAX_LIFETIME) : -1.0f;
    // Taken before the loop because EmitOne raises count_. With a limit of 1000 and 980 live, a
    // request for 50 emits 20 and the other 30 are dropped, not postponed.
    const int room = main_.maxParticles_ - count_;
    for (int i = 0; i < std::min(count, room); ++i) {
        EmitOne(lifetime);
    }
}

void ParticleSystem::EmitOne(float lifetimeOverride) {
    constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vec2 position{};
    switch (shape_.shapeType_) {
        case ShapeType::CIRCLE: {
            const float a = unit(random_) * 2.0f * std::numbers::pi_v<float>;
            // The square root spreads points evenly over the disc's area. With radius 2, a draw of
            // 0.25 gives distance 1, so a quarter of the points fall in the inner half-radius,
            // which is a quarter of the area. Without it they would crowd the centre.
            const float r = shape_.radius_ * std::sqrt(unit(random_));
            position = {std::cos(a) * r, std::sin(a) * r};
            break;
        }
        case ShapeType::RECTANGLE:
            // Maps a draw from 0..1 to -1..1, so boxSize_ is the half extent: x = 3 places
            // particles from -3 to 3.
            position = {(unit(random_) * 2.0f - 1.0f) * shape_.boxSize_.x,
                        (unit(random_) * 2.0f - 1.0f) * shape_.boxSize_.y};
            break;
        case ShapeType::POINT:
            break;
    }
    // The draw is centred on zero, so rotation 90 with angle 25 gives headings from 77.5 to 102.5
    // degrees.
    const float heading = (shape_.rotation_ + (unit(random_) - 0.5f) * shape_.angle_) * DEG;
    Vec2 direction{std::cos(heading), std::sin(heading)};
    if (shape_.randomDirectionAmount_ > 0.0f) {
        const float r = unit(random_) * 2.0f * std::numbers::pi_v<float>;
        const float t = shape_.randomDirectionAmount_;
        // Blending two unit vectors shortens the result, so it is normalised again to keep the
        // picked speed exact. At a share of 0.5, opposite vectors cancel to almost nothing; the
        // random direction is then used to avoid dividing by zero.
        direction = direction * (1.0f - t) + Vec2{std::cos(r), std::sin(r)} * t;
        const float length = direction.Length();
        direction = length > 1e-6f ? direction / length : Vec2{std::cos(r), std::sin(r)};
    }
    Vec2 velocity = direction * Pick(main_.startSpeed_);
    // World-space particles are converted once, at birth, so moving the object later does not
    // carry them along. Local ones stay in the object's space and are mapped when needed.
    if (main_.simulationSpace_ == SimulationSpace::WORLD) {
        const Affine2D m = LocalToWorld();
        position = m.Apply(position);
        velocity = m.ApplyVector(velocity);
    }
    // Needs a free slot and allocated arrays; Emit ensures both before calling.
    const int i = count_++;
    const float lifetime = lifetimeOverride >= 0.0f ? lifetimeOverride : Pick(main_.startLifetime_);
    positions_[size_t(i)] = position;
    velocities_[size_t(i)] = velocity;
    lifetimes_[size_t(i)] = lifetime;
    remaining_[size_t(i)] = lifetime;
    startSizes_[size_t(i)] = Pick(main_.startSize_);
    sizes_[size_t(i)] = startSizes_[size_t(i)];
    startColors_[size_t(i)] = main_.startColor_;
    colors_[size_t(i)] = main_.startColor_;
    // Starts as outside, so a particle born within a trigger area counts as entering it at the
    // next trigger test.
    inside_[size_t(i)] = 0;
}

void ParticleSystem::Kill(int i) {
    // The last particle takes the dead one's slot; order is not kept.
    const int last = --count_;
    if (i == last) {
        return;
    }
    const auto move = [i, last](auto& v) { v[size_t(i)] = v[size_t(last)]; };
    move(positions_);
    move(velocities_);
    move(lifetimes_);
    move(remaining_);
    move(startSizes_);
    move(sizes_);
    move(startColors_);
    move(colors_);
    // The trigger flag must travel too, or the moved particle could report an entry twice or miss
    // one.
    move(inside_);
}

float ParticleSystem::AgeShare(int i) const {
    const float life = lifetimes_[size_t(i)];
    // With a lifetime of 10 and 7.5 seconds left the share is 0.25. A zero lifetime counts as
    // fully aged, which avoids the division. The clamp matters because SetParticles can set more
    // time left than the start lifetime.
    return life > 0.0f ? std::clamp(1.0f - remaining_[size_t(i)] / life, 0.0f, 1.0f) : 1.0f;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // Stopping is not enough to skip the step: the remaining particles must still live out their
    // time.
    if (count_ == 0 && !playing_) {
        return;
    }
    // Negative time counts as zero, so the simulation cannot run backwards. A zero step also skips
    // emission and trigger tests.
    const float dt = std::max(0.0f, seconds) * main_.simulationSpeed_;
    if (dt <= 0.0f) {
        return;
    }
    // Gravity is added in simulation space, so under LOCAL it acts along the object's own axes.
    const Vec2 g = main_.gravity_ * dt;
    const float endAlpha = main_.endAlpha_;
    const float endSize = main_.endSize_;
    for (int i = 0; i < count_;) {
        float& left = remaining_[size_t(i)];
        left -= dt;
        if (left <= 0.0f) {
            Kill(i);
            continue;
        }
        Vec2& v = velocities_[size_t(i)];
        // Velocity is updated before position, so the new velocity already moves the particle in
        // this step.
        v = v + g;
        positions_[size_t(i)] = positions_[size_t(i)] + v * dt;
        const float age = AgeShare(i);
        // Worked out from the start value and the age each time, so the change does not compound.
        // With start size 2, endSize 3 and half the life gone: 2 * (1 + 2 * 0.5) = 4. Alpha below
        // follows the same formula.
        sizes_[size_t(i)] = startSizes_[size_t(i)] * (1.0f + (endSize - 1.0f) * age);
        Color c = startColors_[size_t(i)];
        c.a *= 1.0f + (endAlpha - 1.0f) * age;
        colors_[size_t(i)] = c;
        ++i;
    }
    // Runs after the ageing loop, so newborn particles are neither moved nor aged in the step that
    // creates them.
    if (playing_ && emission_.enabled_ && emission_.rateOverTime_ > 0.0f) {
        // Carries fractions between steps so low rates still emit. At 10 per second and steps of
        // 0.25, the first step reaches 2.5, emits 2 and keeps 0.5; the next reaches 3 and emits 3.
        emitAccumulator_ += emission_.rateOverTime_ * dt;
        const int n = int(emitAccumulator_);
        emitAccumulator_ -= float(n);
        Emit(n);
    }
    RunTriggers();
}

void ParticleSystem::RunTriggers() {
    if (count_ == 0 || trigger_.colliders_.empty()) {
        return;
    }
    const ParticleTriggerArea* areas[8];
    int n = 0;
    for (const auto& ref : trigger_.colliders_) {
        // Empty references, inactive components and those that are not trigger areas are skipped
        // without using one of the eight places; usable areas after the eighth are ignored.
        if (auto* c = ref.Get(); c && c->isActiveAndEnabled() && n < 8) {
            if (const auto* area = dynamic_cast<const ParticleTriggerArea*>(c)) {
                areas[n++] = area;
            }
        }
    }
    if (n == 0) {
        return;
    }
    const bool local = main_.simulationSpace_ == SimulationSpace::LOCAL;
    // One matrix serves the whole pass; world-space positions need none.
    const Affine2D m = local ? LocalToWorld() : Affine2D{};
    int entered = 0;
    for (int i = 0; i < count_;) {
        const Vec2 world = local ? m.Apply(positions_[size_t(i)]) : positions_[size_t(i)];
        bool in = false;
        for (int k = 0; k < n && !in; ++k) {
            in = areas[k]->OverlapPoint(world);
        }
        // Only the change from outside to inside counts. The flag covers the areas together, so
        // passing straight from one into an overlapping one is not a second entry.
        const bool enters = in && inside_[size_t(i)] == 0;
        inside_[size_t(i)] = in ? 1 : 0;
        if (enters) {
            ++entered;
            if (trigger_.killOnEnter_) {
                Kill(i);
                continue;
            }
        }
        ++i;
    }
    // Called once the loop is over, so a handler may emit, clear or edit particles without
    // disturbing the iteration.
    if (entered > 0 && onParticleTrigger) {
        onParticleTrigger(entered);
    }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    // A short span gets the first particles in slot order, which is not order of age once any have
    // died.
    const int n = std::min(count_, int(out.size()));
    for (int i = 0; i < n; ++i) {
        Particle& p = out[size_t(i)];
        p.position = positions_[size_t(i)];
        p.velocity = velocities_[size_t(i)];
        p.startLifetime = lifetimes_[size_t(i)];
        p.remainingLifetime = remaining_[size_t(i)];
        p.startSize = startSizes_[size_t(i)];
        p.startColor = startColors_[size_t(i)];
    }
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
    // Entries are matched to live particles by slot, so write back before anything emits, kills or
    // steps. It cannot add particles, and a negative count writes nothing.
    const int n = std::min({count, count_, int(particles.size())});
    for (int i = 0; i < n; ++i) {
        const Particle& p = particles[size_t(i)];
        if (!Finite(p.position.x) || !Finite(p.position.y) || !Finite(p.velocity.x) || !Finite(p.velocity.y)) {
            continue;  // a steering bug must not put NaN into the simulation or the draw
        }
        positions_[size_t(i)] = p.position;
        velocities_[size_t(i)] = p.velocity;
        // Zero or less makes the particle die in the next step. The start lifetime is not written
        // back, so AgeShare still measures against the old one.
        remaining_[size_t(i)] = std::min(p.remainingLifetime, MAX_LIFETIME);
        // Changes the start value; the drawn size and colour follow at the next step that advances
        // time.
        startSizes_[size_t(i)] = std::clamp(p.startSize, 0.0f, MAX_SIZE);
        startColors_[size_t(i)] = p.startColor;
    }
}

void ParticleSystem::DescribeFields(FieldList<ParticleSystem>& f) {
    using PS = ParticleSystem;
    // Wraps a setter of the main module as a field reader, so bundle ranges get the same checks as
    // ranges set from code.
    auto range = [](void (MainModule::*set)(ParticleRange)) {
        return [set](PS& s, const boost::json::value& v, FieldContext&) {
            ParticleRange r;
            ReadRange(v, r);
            (s.main_.*set)(r);
        };
    };
    auto number = [](auto setter) {
        return [setter](PS& s, const boost::json::value& v, FieldContext&) { setter(s, ReadFloat(v)); };
    };
    f.Custom("maxParticles", number([](PS& s, float v) {
                 // checked as read: a count beyond int must not wrap before the cap sees it
                 if (!(v >= 0.0f)) {
                     s.Refuse("maxParticles", fmt::format("{} is negative or not a number, 0 used", v));
                     v = 0.0f;
                 } else if (v > float(MAX_PARTICLES_CAP)) {
                     s.Refuse("maxParticles",
                              fmt::format("{} is over the cap, {} used", v, MAX_PARTICLES_CAP));
                     v = float(MAX_PARTICLES_CAP);
                 }
                 // The fraction is cut off, so 2.9 becomes 2.
                 s.main_.SetMaxParticles(int(v));
             }));
    f.Custom("startLifetime", range(&MainModule::SetStartLifetime));
    f.Custom("startSpeed", range(&MainModule::SetStartSpeed));
    f.Custom("startSize", range(&MainModule::SetStartSize));
    f.Custom("startColor", [](PS& s, const boost::json::value& v, FieldContext&) {
        Color c;
        fields::ReadColor(v, c);
        s.main_.SetStartColor(c);
    });
    f.Custom("simulationSpeed", number([](PS& s, float v) { s.main_.SetSimulationSpeed(v); }));
    f.Custom("simulationSpace", number([](PS& s, float v) {
                 // Exactly 1 selects world space; any other number falls back to local.
                 s.main_.SetSimulationSpace(v == 1.0f ? SimulationSpace::WORLD : SimulationSpace::LOCAL);
             }));
    f.Custom("gravity", [](PS& s, const boost::json::value& v, FieldContext&) {
        Vec2 g;
        fields::ReadVec2(v, g);
        s.main_.SetGravity(g);
    });
    f.Custom("endAlpha", number([](PS& s, float v) { s.main_.SetEndAlpha(v); }));
    f.Custom("endSize", number([](PS& s, float v) { s.main_.SetEndSize(v); }));
    f.Custom("playOnAwake", [](PS& s, const boost::json::value& v, FieldContext&) {
        if (!v.is_bool()) {
            throw FieldError("expected true or false");
        }
        s.main_.SetPlayOnAwake(v.get_bool());
    });
    f.Custom("emissionEnabled", [](PS& s, const boost::json::value& v, FieldContext&) {
        if (!v.is_bool()) {
            throw FieldError("expected true or false");
        }
        s.emission_.SetEnabled(v.get_bool());
    });
    f.Custom("rateOverTime", number([](PS& s, float v) { s.emission_.SetRateOverTime(v); }));
    f.Custom("shapeType", number([](PS& s, float v) {
                 // Numbers other than 1 and 2 fall back to a point, so an unknown shape still
                 // emits.
                 s.shape_.SetShapeType(v == 1.0f   ? ShapeType::CIRCLE
                                       : v == 2.0f ? ShapeType::RECTANGLE
                                                   : ShapeType::POINT);
             }));
    f.Custom("shapeRadius", number([](PS& s, float v) { s.shape_.SetRadius(v); }));
    f.Custom("shapeBox", [](PS& s, const boost::json::value& v, FieldContext&) {
        Vec2 b;
        fields::ReadVec2(v, b);
        s.shape_.SetBoxSize(b);
    });
    f.Custom("shapeRotation", number([](PS& s, float v) { s.shape_.SetRotation(v); }));
    f.Custom("shapeAngle", number([](PS& s, float v) { s.shape_.SetAngle(v); }));
    f.Custom("randomDirectionAmount", number([](PS& s, float v) { s.shape_.SetRandomDirectionAmount(v); }));
    f.Custom("triggerKillOnEnter", [](PS& s, const boost::json::value& v, FieldContext&) {
        if (!v.is_bool()) {
            throw FieldError("expected true or false");
        }
        s.trigger_.SetKillOnEnter(v.get_bool());
    });
    f.Custom("randomSeed",
             number([](PS& s, float v) { s.SetRandomSeed(Finite(v) && v > 0 ? uint32_t(v) : 0); }));
}

}  // namespace engine
