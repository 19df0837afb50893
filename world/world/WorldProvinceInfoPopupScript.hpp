#pragma once
// The province notice: why a province cannot be settled yet (its town hall level), or that the player was
// moved through a portal.
#include "engine/runtime/Object.hpp"
#include "framework/popups/Popup.hpp"
#include "world/world/WorldProvinceInfoView.hpp"

#include <memory>
#include <string>

class AbstractText;
class SingleActionButton;

namespace engine {
template <class T>
class FieldList;
}

namespace World {

class WorldProvinceInfoPopupScript : public Popup<WorldProvinceInfoView> {
public:
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> okDaBtn;
    engine::Ref<AbstractText> headerText;
    engine::Ref<AbstractText> descriptionText;
    std::string levelFormat = "{0} {1}\n{2}";

    void Awake() override;
    using Popup::InitItems;
    void InitItems(const std::shared_ptr<WorldProvinceInfoView>& view) override;
    using Popup::ClosePopup;
    void ClosePopup() override;

    std::string TypeName() const override { return "World::WorldProvinceInfoPopupScript"; }
    static void DescribeFields(engine::FieldList<WorldProvinceInfoPopupScript>& f);

private:
    bool closed_ = false;
};

}  // namespace World
