#include "base/base/BasePortalAnimationScript.hpp"

#include "engine/templates/FieldList.hpp"

void BasePortalAnimationScript::DescribeFields(engine::FieldList<BasePortalAnimationScript>& f) {
    f.Field("glowImage", &BasePortalAnimationScript::glowImage);
}

void BasePortalAnimationScript::OnEnable() {
    StopTask(glowTask_);
    glowTask_ = StartTask(Glow());
}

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
