/*
 * Runs two endless tasks side by side, one for the glow's opacity and one for bursts of sparks.
 * OnEnable restarts both, stopping any earlier pair first so that they never double up.
 */
#include "base/base/BasePortalAnimationScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/sprites/AnimationRandom.hpp"

void BasePortalAnimationScript::DescribeFields(engine::FieldList<BasePortalAnimationScript>& f) {
    f.Field("glowImage", &BasePortalAnimationScript::glowImage);
    f.Field("particle", &BasePortalAnimationScript::particle);
}

void BasePortalAnimationScript::OnEnable() {
    StopTask(glowTask_);
    glowTask_ = StartTask(Glow());
    StopTask(sparksTask_);
    sparksTask_ = StartTask(Sparks());
}

// The pause comes before the burst, so no sparks fly at the moment of showing.
engine::Task BasePortalAnimationScript::Sparks() {
    for (;;) {
        co_await engine::WaitSeconds{AnimationRandom::Range(SPARKS_PAUSE_MIN, SPARKS_PAUSE_MAX)};
        if (auto* sparks = particle.Get()) {
            sparks->Emit(AnimationRandom::Range(SPARKS_MIN, SPARKS_MAX));
        }
    }
}

// Starts at 0, below GLOW_MIN, so the first rise takes 60 frames; after that each way takes 40,
// from 60 to 20 and back.
engine::Task BasePortalAnimationScript::Glow() {
    int level = 0;
    SetGlow(level);
    for (;;) {
        while (level < GLOW_MAX) {
            co_await engine::NextFrame{};
            SetGlow(++level);
        }
        while (level > GLOW_MIN) {
            co_await engine::NextFrame{};
            SetGlow(--level);
        }
    }
}

void BasePortalAnimationScript::SetGlow(int level) {
    if (auto* image = glowImage.Get()) {
        image->SetColor({1.0f, 1.0f, 1.0f, static_cast<float>(level) / 100.0f});
    }
}
