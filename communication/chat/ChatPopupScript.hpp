#pragma once
// The chat window: the global room and the room of the player's province, the players in each, a box to
// write into the room shown and a menu on other players' lines (reply, add friend, ignore, complain). The
// lines come from the data store's caches and from the pushes that arrive while the window is open.
#include "communication/chat/ChatScroll.hpp"
#include "core/records/ChatItemPreview.hpp"
#include "core/records/ChatTab.hpp"
#include "core/records/UpdateChatView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/popups/records/ChatView.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Chat {

class ChatPopupScript : public Popup<ChatView> {
public:
    // The menu's buttons, in this order.
    enum ACTION_BUTTON { REPLY = 0, ADD_FRIEND = 1, IGNORE = 2, COMPLAIN = 3 };

    engine::Ref<PopupTabGroupScript> tabScript;
    engine::Ref<SingleActionButton> closeButton;
    engine::Ref<SingleActionButton> sendMessageButton;
    engine::Ref<SingleActionButton> actionsGOBtn;
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<ChatScroll> scroll;
    engine::Ref<engine::SceneObject> actionsGO;
    std::vector<engine::Ref<SingleActionButton>> actionButtons;
    engine::Ref<engine::ui::Label> testText;
    engine::Ref<engine::ui::Label> globalAmountText;
    engine::Ref<engine::ui::Label> provinceAmountText;
    CHAT_TAB currentTab = CHAT_TAB::NONE;
    bool provinceChatAvailable = false;

    void Awake() override;
    void Start() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<ChatView>& view) override;
    void OnBackButton() override;

    // The tab actions.
    void ShowRoom(CHAT_TAB tab);
    void SendMessage();
    // The line menu of another player's line.
    void OpenActions(const ChatItemPreview& view);
    // Puts the author's name in front of the input.
    void AddNickName(const ChatItemPreview& view);
    void HideActions();

    std::string TypeName() const override { return "Chat::ChatPopupScript"; }
    static void DescribeFields(engine::FieldList<ChatPopupScript>& f);

private:
    void OnUpdateChat(const std::shared_ptr<UpdateChatView>& view);
    void OnMuteUser(std::int64_t userId);
    void ShowInput();
    static engine::Task SetUp(engine::Ref<ChatPopupScript> self);
};

}  // namespace Chat
