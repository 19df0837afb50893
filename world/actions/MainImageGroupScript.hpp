#pragma once
// The picture block of the actions and scouting popups: the owner's avatar with a profile link and VIP
// level, or a farm's or strike target's picture with its name.
#include "core/records/ProvinceObjectView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "world/world/ProvinceSimpleUserView.hpp"

#include <optional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class MainImageGroupScript : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> mainImageComponent;
    // Sits in a frame that shows with it.
    engine::Ref<AbstractText> mainImgDescription;
    engine::Ref<engine::SceneObject> iconI;
    engine::Ref<SingleActionButton> userInfoBtn;
    engine::Ref<AbstractText> vipText;
    std::optional<ProvinceSimpleUserView> currentUserView;

    void SetUserItems(const std::optional<ProvinceSimpleUserView>& user);
    void SetFarmItems(const ProvinceObjectView& object, const std::optional<ProvinceSimpleUserView>& user);
    void SetStrikeItems(const ProvinceObjectView& object);
    void Clear();
    void SetMainImage(const std::string& url);
    // Runs the picture button's action even while the button is not interactable.
    void OnImageClicked();

    std::string TypeName() const override { return "MainImageGroupScript"; }
    static void DescribeFields(engine::FieldList<MainImageGroupScript>& f);

private:
    void ShowDescription(const std::string& text);
    void BindProfile(std::int64_t userId);
};
