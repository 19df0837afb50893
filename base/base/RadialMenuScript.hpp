#pragma once
// The menu that opens around a tapped building cell. It closes when the map background is tapped or
// another cell's menu opens, and tells its cell when it is gone.
#include "base/base/BuildingCellView.hpp"
#include "engine/runtime/Component.hpp"

#include <cstdint>
#include <functional>
#include <string>

class RadialMenuScript : public engine::Component {
public:
    std::function<void()> OnDestroyAction;
    std::int32_t cellId = -1;

    void Awake() override;
    void OnDestroy() override;

    void InitItems(const BuildingCellView& view, std::function<void()> onCloseAction);
    // Closes the menu; it destroys itself.
    void HideButtons();

    std::string TypeName() const override { return "RadialMenuScript"; }

private:
    bool hiding_ = false;
};
