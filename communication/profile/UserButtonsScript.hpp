#pragma once
// The profile's row of buttons: one set for the player's own profile, one for a friend's, one for a
// stranger's; and one button of it.
#include "communication/profile/ProfileEvents.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
class Template;
}  // namespace engine

namespace Profile {

struct SingleUserButtonView {
    USER_BUTTON_TYPE buttonType = USER_BUTTON_TYPE::RANKS;
    // None: the button does nothing.
    std::function<void()> action;
    // Asset address of the icon.
    std::string sprite;
    std::string phraseName;
};

class SingleUserButtonScript : public AbstractInitItems<SingleUserButtonView> {
public:
    engine::Ref<engine::SceneObject> alertIconGO;
    engine::Ref<ComponentSpriteScript> icon;
    engine::Ref<AbstractText> desc;
    engine::Ref<SingleActionButton> button;
    SingleUserButtonView currentView;

    void Awake() override;
    void InitItems(SingleUserButtonView view) override;
    void Click();

    std::string TypeName() const override { return "Profile::SingleUserButtonScript"; }
    static void DescribeFields(engine::FieldList<SingleUserButtonScript>& f);
};

class UserButtonsScript : public engine::Component {
public:
    // Set on the template. The sprite is an asset address (a template cannot hold a sprite inside a list
    // of records).
    struct USER_BUTTON_DATA {
        USER_BUTTON_TYPE type = USER_BUTTON_TYPE::RANKS;
        std::string phraseName;
        std::string sprite;
    };

    engine::Ref<engine::SceneObject> content;
    std::vector<USER_BUTTON_DATA> myButtons;
    std::vector<USER_BUTTON_DATA> friendButtons;
    std::vector<USER_BUTTON_DATA> notFriendButtos;
    std::shared_ptr<engine::Template> buttonPrefab;
    std::int64_t userId = 0;

    void InitItems(std::int64_t profileUserId, bool myAccount, bool isFriend);
    std::function<void()> ActionOf(USER_BUTTON_TYPE type) const;

    std::string TypeName() const override { return "Profile::UserButtonsScript"; }
    static void DescribeFields(engine::FieldList<UserButtonsScript>& f);
};
BOOST_DESCRIBE_STRUCT(UserButtonsScript::USER_BUTTON_DATA, (), (type, phraseName, sprite))

}  // namespace Profile
