#pragma once
// One row of the VIP table: the description, then a value per level column, on alternating backgrounds.
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/popups/records/VipSingleInfoItemView.hpp"
#include "framework/text/AbstractText.hpp"

#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace VIP {

class VipSingleInfoItemScript : public AbstractInitItems<VipSingleInfoItemView> {
public:
    // The description first, then the values.
    std::vector<engine::Ref<AbstractText>> textComonents;
    engine::Color darkColor{0.1F, 0.14F, 0.2F, 1};
    engine::Color brightColor{0.16F, 0.22F, 0.3F, 1};

    void InitItems(VipSingleInfoItemView view) override;

    std::string TypeName() const override { return "VIP::VipSingleInfoItemScript"; }
    static void DescribeFields(engine::FieldList<VipSingleInfoItemScript>& f);
};

}  // namespace VIP
