/*
 * Applies one province record to the scene objects that show it. InitItems sets the sprite's
 * order, material and tint, then the tap, the flag and the name; SetFlagStatus, SetMaterial and
 * ShowPassedAnimation touch just one of these parts. The caller chooses material, tint and action,
 * so the status itself decides only the sorting order and the flag. Each reference is checked
 * before use, and a part that is not set is skipped.
 */
#include "world/world/WorldProvinceScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/SpriteRenderer.hpp"
#include "framework/camera/WorldClickable.hpp"
#include "framework/sprites/SpriteRendererComponentScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "world/world/WorldFlagAnimationScript.hpp"

namespace World {

void WorldProvinceScript::DescribeFields(engine::FieldList<WorldProvinceScript>& f) {
    f.Field("spriteComponent", &WorldProvinceScript::spriteComponent)
        .Field("clickable", &WorldProvinceScript::clickable)
        .Field("provinceNameText", &WorldProvinceScript::provinceNameText)
        .Field("flagAnimScript", &WorldProvinceScript::flagAnimScript);
}

void WorldProvinceScript::InitItems(const WorldProvinceView& view, std::shared_ptr<engine::Material> material,
                                    std::function<void()> action, std::optional<engine::Color> color,
                                    bool disableOtherFlags) {
    if (auto* sprite = spriteComponent.Get()) {
        // ACTIVE sorts at 1 and every other status at 0, AVAILABLE included, so the current
        // province draws over neighbours it overlaps.
        sprite->SetSortingOrder(view.provinceStatus == WORLD_PROVINCE_STATUS::ACTIVE ? 1 : 0);
        if (auto* renderer = sprite->gameObject()->GetComponent<engine::SpriteRenderer>()) {
            renderer->SetMaterial(material);
            // Without a color the renderer keeps the tint it had from an earlier call.
            if (color) {
                renderer->SetColor(*color);
            }
        }
    }
    if (auto* tap = clickable.Get()) {
        if (action) {
            // the pressed tint is the clickable's default grey
            tap->SetOnClick(std::move(action), color);
            tap->blockClick = false;
        } else {
            // A province can be drawn again with another status, so the old action is dropped as
            // well as blocked; otherwise it would stay attached.
            tap->onClickAction = nullptr;
            tap->blockClick = true;
        }
    }
    SetFlagStatus(view.provinceStatus, disableOtherFlags);
    if (auto* name = provinceNameText.Get()) {
        name->SetText(view.provinceName);
    }
}

// AVAILABLE and UNKNOWN provinces have no flag, so its object is switched off and left
// uninitialized. For the other statuses the object is activated before InitItems runs on it.
void WorldProvinceScript::SetFlagStatus(WORLD_PROVINCE_STATUS status, bool disableOther) {
    auto* flag = flagAnimScript.Get();
    if (flag == nullptr) {
        return;
    }
    const bool shown = status != WORLD_PROVINCE_STATUS::AVAILABLE && status != WORLD_PROVINCE_STATUS::UNKNOWN;
    flag->gameObject()->SetActive(shown);
    if (shown) {
        flag->InitItems(status, disableOther);
    }
}

void WorldProvinceScript::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (auto* sprite = spriteComponent.Get()) {
        if (auto* renderer = sprite->gameObject()->GetComponent<engine::SpriteRenderer>()) {
            renderer->SetMaterial(std::move(material));
        }
    }
}

// Finishes only when the flag's own animation has finished, so a caller can await it and then
// redraw the province. The flag is fetched after the frame wait, so no raw pointer is held across
// that wait.
engine::Task WorldProvinceScript::ShowPassedAnimation() {
    co_await engine::EndOfFrame{};
    if (auto* flag = flagAnimScript.Get()) {
        co_await flag->ShowSwitchAnimation();
    }
}

}  // namespace World
