/*
 * Shows lists of players in two windows built from the same row component. Both windows take a
 * shared FriendsView that may be null and create a row for each entry from friendPrefab, while a
 * row takes its own SingleFriendView by value. The scene references and templates are filled
 * through the names given in DescribeFields, and the code tests them before use.
 */
#pragma once
// The friends window, the player search, and a row of either.
#include "core/records/FriendsView.hpp"
#include "core/records/SingleFriendView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/InputField.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
// A forward declaration is enough here because shared_ptr can be declared with an incomplete type;
// code that instantiates a template includes the full header.
class Template;
}  // namespace engine

namespace Profile {

// A player's row, whose buttons act on the userId taken from the last view.
class SingleFriendItem : public AbstractInitItems<SingleFriendView> {
public:
    // {0} takes the VIP level, so level 5 reads "VIP:5".
    static constexpr const char* VIP_TEMPLATE = "VIP:{0}";

    engine::Ref<ComponentSpriteScript> avatar;
    engine::Ref<AbstractText> name;
    engine::Ref<engine::SceneObject> vipParent;
    engine::Ref<AbstractText> vipDesc;
    engine::Ref<SingleActionButton> messages;
    engine::Ref<SingleActionButton> addFriend;
    engine::Ref<SingleActionButton> removeFriend;
    engine::Ref<engine::SceneObject> friendStatus;
    // Stays 0 until InitItems runs, so the three button methods are meaningful only after it.
    std::int64_t userId = 0;

    void InitItems(SingleFriendView view) override;
    void AddFriend();
    void RemoveFriend();
    void Messages();

    std::string TypeName() const override { return "Profile::SingleFriendItem"; }
    static void DescribeFields(engine::FieldList<SingleFriendItem>& f);
};

// The friend list. It announces its opening in Awake and its closing in Close, and code that
// removes it should go through Close so that the profile window hears of it.
class FriendsScript : public AbstractInitItems<std::shared_ptr<FriendsView>> {
public:
    engine::Ref<engine::SceneObject> content;
    // Shown only while the list has no friends.
    engine::Ref<engine::SceneObject> emptyFriends;
    std::shared_ptr<engine::Template> friendPrefab;
    std::shared_ptr<engine::Template> friendsSearchPrefab;
    engine::Ref<SingleActionButton> findButton;
    engine::Ref<SingleActionButton> closeButton;

    void Awake() override;
    // Called by the profile window with the view that opened this one, and again for each
    // GET_FRIENDS reply.
    void InitItems(std::shared_ptr<FriendsView> view) override;
    void FindFriends();
    void Close();

    std::string TypeName() const override { return "Profile::FriendsScript"; }
    static void DescribeFields(engine::FieldList<FriendsScript>& f);
};

// The player search. It keeps its last query so that adding a friend can refresh the results.
class FriendSearchScript : public AbstractInitItems<std::shared_ptr<FriendsView>> {
public:
    engine::Ref<engine::SceneObject> content;
    std::shared_ptr<engine::Template> friendPrefab;
    engine::Ref<engine::ui::InputField> searchField;
    // Hidden while the view's error text is empty.
    engine::Ref<AbstractText> error;
    engine::Ref<SingleActionButton> findButton;
    engine::Ref<SingleActionButton> closeButton;
    // The last text searched.
    std::string search;

    void Awake() override;
    void InitItems(std::shared_ptr<FriendsView> view) override;
    void Find();
    // Back to the friend list.
    void Close();
    // Closes the search without going back to the friend list.
    void ClosePopup();

    std::string TypeName() const override { return "Profile::FriendSearchScript"; }
    static void DescribeFields(engine::FieldList<FriendSearchScript>& f);
};

}  // namespace Profile
