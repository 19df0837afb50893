#pragma once
// The building info popup (BUILDING_INFO): a picture, a title, a text and the rows of characteristics.
// When it goes it reports which building's info was closed.
#include "base/base/BuildingInfoPopupView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class BuildingInfoPopupScript : public Popup<BuildingInfoPopupView> {
public:
    // The dimmed background.
    engine::Ref<SingleActionButton> parentButton;
    engine::Ref<SingleActionButton> closeButton;
    engine::Ref<ComponentSpriteScript> buildingComponent;
    engine::Ref<engine::ui::Label> headerText;
    engine::Ref<engine::ui::Label> descriptionText;
    engine::Ref<engine::SceneObject> infoTextContainer;
    // Carries BuildingInfoItemScript.
    std::shared_ptr<engine::Template> buildingInfoItemPrefab;

    void Awake() override;
    void OnDestroy() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<BuildingInfoPopupView>& view) override;

    std::string TypeName() const override { return "BuildingInfoPopupScript"; }
    static void DescribeFields(engine::FieldList<BuildingInfoPopupScript>& f);

    // Loads the picture and sizes the image to it; an empty address leaves the picture as it is.
    static void ShowPicture(ComponentSpriteScript* picture, const std::string& url);
};
