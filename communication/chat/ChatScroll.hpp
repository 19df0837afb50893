#pragma once
// The chat's line list: the player's lines, other players' lines and the caches' placeholder, each from
// its own template; new lines are measured and scrolled to, the spinner hides once the list rests at the
// bottom.
#include "communication/chat/ChatItemModel.hpp"
#include "communication/chat/ChatItemScript.hpp"
#include "communication/chat/ScrollScheme.hpp"
#include "core/records/ChatItemPreview.hpp"
#include "engine/templates/Template.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Chat {

class ChatScroll;

class BaseChatVH : public Scroll::ScriptHolder<ChatItemScript> {
public:
    using ScriptHolder::ScriptHolder;
};
class ChatMyItemViewHolder : public BaseChatVH {
public:
    using BaseChatVH::BaseChatVH;
};
class ChatItemViewHolder : public BaseChatVH {
public:
    using BaseChatVH::BaseChatVH;
};
class EmptyTextViewHolder : public BaseChatVH {
public:
    using BaseChatVH::BaseChatVH;
};

class ChatScrollRectAdapter : public Scroll::ScrollAdapter<ChatItemModel, BaseChatVH> {
public:
    // The placeholder line's fixed size.
    static constexpr float EMPTY_HEIGHT = 360;
    static constexpr float EMPTY_WIDTH = 800;

    engine::Ref<ChatScroll> owner;

    float ItemHeight(int index) override;
    std::unique_ptr<engine::ui::RecyclingListHolder> CreateHolder(int index) override;
    void UpdateHolder(engine::ui::RecyclingListHolder& holder) override;
};

class ChatScroll : public Scroll::MessageScroll<ChatScrollRectAdapter> {
public:
    using ChatScrollRectAdapter = Chat::ChatScrollRectAdapter;
    using LineAction = ChatItemScript::LineAction;

    static constexpr float DEFAULT_INITIAL_HEIGHT = 200;
    static constexpr float SCROLL_SECONDS = 0.5f;

    std::shared_ptr<engine::Template> myPrefab;
    std::shared_ptr<engine::Template> otherPrefab;
    std::shared_ptr<engine::Template> emptyInitPrefab;
    // Never read; kept for the templates that set it.
    engine::Ref<engine::ui::RectTransform> updateSizeTransform;
    // The window's line menu opener and reply action.
    LineAction onClickAction;
    LineAction onNicknameClicked;

    // Replaces every line (the spinner shows until the list rests at the newest line).
    void SetMessages(const std::vector<ChatItemPreview>& previews);
    void AddNewMessages(const std::vector<ChatItemPreview>& previews);
    void RefreshMessageSize(const std::shared_ptr<ChatItemModel>& model);

    std::string TypeName() const override { return "Chat::ChatScroll"; }
    static void DescribeFields(engine::FieldList<ChatScroll>& f);

protected:
    void AdapterMade() override { adapter->owner = this; }
    float DefaultInitialHeight() const override { return DEFAULT_INITIAL_HEIGHT; }
    int KeptHolders() const override { return 1; }
    void Remeasure(const std::shared_ptr<ChatItemModel>& model) override { RefreshMessageSize(model); }
    void ScrollToNewest(engine::ui::RecyclingList& list, int last) override;

private:
    static std::vector<std::shared_ptr<ChatItemModel>> MakeModels(const std::vector<ChatItemPreview>& previews);
    static engine::Task SettleAtBottom(engine::Ref<ChatScroll> self);
    bool OnScrollProgress(float progress);

    bool settling_ = false;
};

}  // namespace Chat
