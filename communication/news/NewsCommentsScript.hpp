#pragma once
// The comment block of a news card: the last comments, oldest on top, a button that loads the previous
// pack of 10, one that collapses the block to its newest 3 rows, one that shows comments that arrived
// since, and the player's input with the send button.
#include "communication/news/NewsCommentItemScript.hpp"
#include "communication/news/NewsCommentsItemResponse.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/InputField.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class NewsCommentsScript : public engine::Component {
public:
    static constexpr std::int32_t COLLAPSED_ROWS = 3;

    engine::Ref<ComponentSpriteScript> myCommentAvatar;
    engine::Ref<engine::ui::InputField> myCommentText;
    engine::Ref<SingleActionButton> nextCommentsButtonGO;
    engine::Ref<SingleActionButton> collapseButtonGO;
    engine::Ref<SingleActionButton> newCommentsButtonGO;
    engine::Ref<engine::SceneObject> container;
    // Carries NewsCommentItemScript.
    std::shared_ptr<engine::Template> newsCommentPrefab;
    engine::Ref<SingleActionButton> sendMyCommentButton;
    // Covers the input while it is idle.
    engine::Ref<SingleActionButton> placeholder;

    std::int32_t newsId = -1;
    std::int32_t totalComments = 0;
    std::int32_t commentPackSize = 10;
    std::int32_t newestCommentId = -1;
    std::int32_t oldestCommentId = -1;
    // Shared with the card's model.
    std::shared_ptr<NewsCommentsItemResponse> initialCommentResponse;

    void Awake() override;

    void InitComments(std::int32_t newsId, const std::shared_ptr<NewsCommentsItemResponse>& response);
    // Merges a received batch; true when the card's height may have changed.
    bool RefreshComments(const std::shared_ptr<NewsCommentsItemResponse>& response);

    void LoadPreviousComments();
    void CollapseComments();
    void ShowNewComments();
    void SendComment();

    // Input filters the template may bind.
    std::string OnEditCommentText(const std::string& value);
    std::string OnEndEditCommentText(const std::string& value);

    // The rows, top to bottom.
    std::vector<NewsCommentItemScript*> Rows() const;

    std::string TypeName() const override { return "NewsCommentsScript"; }
    static void DescribeFields(engine::FieldList<NewsCommentsScript>& f);

private:
    void ClearRows();
    NewsCommentItemScript* MakeRow(const NewsCommentsItemPreview& preview, engine::SceneObject* before);
    void InsertRowsAtTop(const std::vector<NewsCommentsItemPreview>& comments);
    void RestoreCollapsed(std::int32_t from, std::int32_t to, std::int32_t n);
    void UpdatePreviousButton();
    void UpdateCollapseButton();
    void UpdateNewCommentsButton();
    void SetInputIdle(bool idle);

    std::vector<engine::Ref<NewsCommentItemScript>> rows_;
};
