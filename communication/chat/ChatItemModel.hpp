#pragma once
// The chat list's model of one line: the line, its ids and its measured bubble and height.
#include "communication/chat/ScrollScheme.hpp"
#include "core/records/ChatItemPreview.hpp"
#include "engine/runtime/Math.hpp"

#include <cstdint>

namespace Chat {

struct ChatItemModel : Scroll::ItemModel {
    ChatItemModel() = default;
    explicit ChatItemModel(ChatItemPreview preview)
        : chatItemPreview(std::move(preview)),
          messageId(chatItemPreview.messageId),
          userId(chatItemPreview.userView ? chatItemPreview.userView->userId : -1) {}

    ChatItemPreview chatItemPreview;
    std::int64_t messageId = -1;
    // -1 for a line without an author: the caches' placeholder.
    std::int64_t userId = -1;
    // The measured bubble; zero until measured.
    engine::Vec2 bgSize;
};

}  // namespace Chat
