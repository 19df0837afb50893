/*
 * Fills one line's widgets from a ChatItemModel and makes the bubble fit its text. InitItems sets
 * author, date and buttons, then ShowText either applies the bubble size already stored in the
 * model or starts MeasureBubble, which spreads the measuring over several frames and writes the
 * results back into the model. The model thus serves as the size cache: a line that scrolls out
 * and returns in another row is not measured twice. Widgets are optional throughout, and a missing
 * one is skipped.
 */
#include "communication/chat/ChatItemScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/text/LocalizationHelper.hpp"

namespace Chat {

void ChatItemScript::DescribeFields(engine::FieldList<ChatItemScript>& f) {
    using S = ChatItemScript;
    f.Field("backgroundComponent", &S::backgroundComponent)
        .Field("avatarComponent", &S::avatarComponent)
        .Field("messageText", &S::messageText)
        .Field("dateText", &S::dateText)
        .Field("userNameText", &S::userNameText)
        .Field("vipText", &S::vipText)
        .Field("actionsBtn", &S::actionsBtn)
        .Field("avatarBtn", &S::avatarBtn);
}

// False also when there is no label, so ShowText then neither writes nor measures.
bool ChatItemScript::TextChanged(const std::string& message) const {
    const auto* label = messageText.Get();
    return label != nullptr && label->text() != message;
}

void ChatItemScript::ShowName(bool mine, const std::string& userName) {
    if (auto* name = userNameText.Get()) {
        name->SetText(mine ? LocalizationHelper::GetLocalizedText("GENERAL_YOU") : userName);
    }
}

void ChatItemScript::InitItems(LineAction onClickAction, const std::shared_ptr<ChatItemModel>& model,
                               LineAction onNicknameClickedAction) {
    if (!model) {
        engine::Log::Error("Null view!");
        return;
    }
    const ChatItemPreview& line = model->chatItemPreview;
    // Compared before anything is written, because ShowText replaces the label's text and the
    // difference would be lost.
    const bool textChanged = TextChanged(line.message);
    currentModel = model;
    onNicknameClicked = std::move(onNicknameClickedAction);

    // Author details need a positive id and a user record. A line with userId 0 gets only its
    // text, by the check further down, and the placeholder with -1 gets neither.
    if (model->userId > 0 && line.userView) {
        const SimpleUserView& user = *line.userView;
        if (auto* date = dateText.Get()) {
            date->SetText(line.date);
        }
        if (auto* bubble = backgroundComponent.Get(); bubble != nullptr && !line.backgroundUrl.empty()) {
            bubble->SetUrl(line.backgroundUrl);
        }
        ShowName(line.isMyMessage, user.userName);
        // The player's own line gets no VIP level, avatar picture or click actions from here.
        if (!line.isMyMessage) {
            if (auto* vip = vipText.Get()) {
                vip->SetText("VIP:" + std::to_string(user.vipLevel));
            }
            if (auto* avatar = avatarComponent.Get(); avatar != nullptr && !user.avatarUrl.empty()) {
                avatar->SetUrl(user.avatarUrl);
            }
            if (auto* actions = actionsBtn.Get()) {
                // The handler holds its own copies of the action and the line, because it can run
                // long after this call and the model may have been released by then.
                actions->SetOnClick([onClickAction, line] {
                    if (onClickAction) {
                        onClickAction(line);
                    }
                });
                actions->SetInteractable(true);
            }
            if (auto* avatar = avatarBtn.Get()) {
                const std::int64_t userId = user.userId;
                avatar->SetOnClick([userId] { UserBuffer::GetUserProfile(userId); });
            }
            if (auto* name = userNameText.Get()) {
                if (auto* button = name->gameObject()->GetComponent<SingleActionButton>()) {
                    // Unlike the menu button, this handler looks up onNicknameClicked at the
                    // moment of the tap, so it uses the action set last, and the reference lets it
                    // do nothing once the line is gone.
                    button->SetOnClick([self = engine::Ref<ChatItemScript>(this), line] {
                        auto* me = self.Get();
                        if (me != nullptr && me->onNicknameClicked) {
                            me->onNicknameClicked(line);
                        }
                    });
                }
            }
        }
    }
    if (model->userId >= 0) {
        ShowText(line.message, textChanged, line.isMyMessage, *model, model->bgSize, model);
    }
}

void ChatItemScript::ShowText(const std::string& message, bool textChanged, bool mine,
                              Scroll::ItemModel& heights, engine::Vec2& bgSize, std::shared_ptr<void> keepAlive) {
    if (!textChanged) {
        return;
    }
    if (auto* label = messageText.Get()) {
        // players' words are shown as written: no tags, no links
        label->SetRichText(false);
        label->SetText(message);
    }
    // Zero means not measured yet. With a stored size of, say, 300 by 80 the bubble takes it at
    // once and no frames are spent on measuring.
    if (bgSize != engine::Vec2{}) {
        if (auto* bubble = backgroundComponent.Get()) {
            engine::ui::RectTransform::Of(bubble->gameObject())->SetSizeDelta(bgSize);
        }
        return;
    }
    Scroll::RunNow(MeasureBubble(engine::Ref<ChatItemScript>(this), mine ? MY_BUBBLE_DELTA : OTHER_BUBBLE_DELTA,
                                 &heights, &bgSize, std::move(keepAlive)),
                   this);
}

// Static and given a reference instead of using this, since the line can be destroyed during a
// wait; self is therefore looked up again after each one. The fitter is on only while measuring:
// one frame lets it size the text, the next lets the bubble follow with delta added, then it is
// switched off and the sizes are read.
engine::Task ChatItemScript::MeasureBubble(engine::Ref<ChatItemScript> self, engine::Vec2 delta,
                                           Scroll::ItemModel* heights, engine::Vec2* bgSize,
                                           std::shared_ptr<void> keepAlive) {
    (void)keepAlive;  // holds the model that heights and bgSize point into
    auto fitterOf = [](ChatItemScript* me) { return me->gameObject()->GetComponent<engine::ui::ContentSizeFitter>(); };
    if (self.Get() == nullptr) {
        co_return;
    }
    if (auto* fitter = fitterOf(self.Get())) {
        fitter->SetEnabled(true);
    }
    co_await engine::EndOfFrame{};
    if (self.Get() == nullptr) {
        co_return;
    }
    if (auto* bubble = self->backgroundComponent.Get()) {
        if (auto* follower = bubble->gameObject()->GetComponent<FromChildSizeControl>()) {
            follower->StartControl(follower->fromChildId, FromChildSizeControl::ControlType::BOTH, delta, true);
        }
    }
    co_await engine::EndOfFrame{};
    if (self.Get() == nullptr) {
        co_return;
    }
    if (auto* fitter = fitterOf(self.Get())) {
        fitter->SetEnabled(false);
    }
    // the line's own layout has the last word on where the followed bubble sits
    engine::ui::CanvasSystem::LayoutNow(self->gameObject());
    // The height stored for the list is that of the whole line, while bgSize takes the bubble
    // alone. A nonzero bgSize is what makes later calls skip the measuring.
    heights->estimatedSize = engine::ui::RectTransform::Of(self->gameObject())->size().y;
    if (auto* bubble = self->backgroundComponent.Get()) {
        *bgSize = engine::ui::RectTransform::Of(bubble->gameObject())->size();
    }
    // sizeUpdated is raised a frame after the sizes are stored, so whoever sees it set finds them
    // already in the model.
    co_await engine::EndOfFrame{};
    if (auto* me = self.Get()) {
        me->sizeUpdated = true;
    }
}

}  // namespace Chat
