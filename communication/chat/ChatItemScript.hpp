#pragma once
// One chat line: author, VIP level, date and the text in a bubble measured once to fit it. Another
// player's line opens the line menu, the author's profile, or a reply by a tap on the name.
#include "communication/chat/ChatItemModel.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/FromChildSizeControl.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Chat {

class ChatItemScript : public engine::Component {
public:
    using LineAction = std::function<void(const ChatItemPreview&)>;

    // Added to the bubble's followed size: the player's own line and another player's.
    static constexpr engine::Vec2 MY_BUBBLE_DELTA{70, 40};
    static constexpr engine::Vec2 OTHER_BUBBLE_DELTA{90, 44};

    // The bubble; its object also carries the size follower.
    engine::Ref<ComponentSpriteScript> backgroundComponent;
    engine::Ref<ComponentSpriteScript> avatarComponent;
    engine::Ref<engine::ui::Label> messageText;
    engine::Ref<engine::ui::Label> dateText;
    // Its object carries the reply button.
    engine::Ref<engine::ui::Label> userNameText;
    engine::Ref<engine::ui::Label> vipText;
    engine::Ref<SingleActionButton> actionsBtn;
    engine::Ref<SingleActionButton> avatarBtn;
    bool sizeUpdated = false;
    std::shared_ptr<ChatItemModel> currentModel;
    LineAction onNicknameClicked;

    void InitItems(LineAction onClickAction, const std::shared_ptr<ChatItemModel>& model,
                   LineAction onNicknameClicked);

    std::string TypeName() const override { return "Chat::ChatItemScript"; }
    static void DescribeFields(engine::FieldList<ChatItemScript>& f);

protected:
    // The shared part of a chat line and a conversation message: the text, and the bubble's stored size or
    // its measuring. model receives the measured height and bubble.
    void ShowText(const std::string& message, bool textChanged, bool mine, Scroll::ItemModel& heights,
                  engine::Vec2& bgSize, std::shared_ptr<void> keepAlive);
    // Whether messageText exists and shows another text than message.
    bool TextChanged(const std::string& message) const;
    void ShowName(bool mine, const std::string& userName);

private:
    static engine::Task MeasureBubble(engine::Ref<ChatItemScript> self, engine::Vec2 delta,
                                      Scroll::ItemModel* heights, engine::Vec2* bgSize,
                                      std::shared_ptr<void> keepAlive);
};

}  // namespace Chat
