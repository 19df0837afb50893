#pragma once
// The portal of the base: its glow breathes between 0.2 and 0.6 opacity, one step of 0.01 a frame, from
// the moment the portal is shown, and a few sparks fly off every 5 to 15 seconds.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Image.hpp"
#include "engine/world2d/ParticleSystem.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class BasePortalAnimationScript : public engine::Component {
public:
    // Hundredths of opacity: whole steps, so the glow turns exactly at its bounds however long it runs.
    static constexpr int GLOW_MIN = 20;
    static constexpr int GLOW_MAX = 60;

    static constexpr float SPARKS_PAUSE_MIN = 5.0f;
    static constexpr float SPARKS_PAUSE_MAX = 15.0f;
    static constexpr int SPARKS_MIN = 3;
    static constexpr int SPARKS_MAX = 6;

    engine::Ref<engine::ui::Image> glowImage;
    engine::Ref<engine::ParticleSystem> particle;

    void OnEnable() override;

    std::string TypeName() const override { return "BasePortalAnimationScript"; }
    static void DescribeFields(engine::FieldList<BasePortalAnimationScript>& f);

private:
    engine::Task Glow();
    engine::Task Sparks();
    void SetGlow(int level);

    engine::TaskHandle glowTask_;
    engine::TaskHandle sparksTask_;
};
