#pragma once
// The portal of the base: its glow breathes between 0.2 and 0.6 opacity, one step of 0.01 a frame, from
// the moment the portal is shown. (The sparks wait for a particle system in the engine.)
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Image.hpp"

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

    engine::Ref<engine::ui::Image> glowImage;

    void OnEnable() override;

    std::string TypeName() const override { return "BasePortalAnimationScript"; }
    static void DescribeFields(engine::FieldList<BasePortalAnimationScript>& f);

private:
    engine::Task Glow();
    void SetGlow(int level);

    engine::TaskHandle glowTask_;
};
