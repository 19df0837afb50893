/*
 * Fills one news card from its preview data and passes later comment and poll updates to the
 * blocks inside it. InitItems decides which sections are visible and sets newsId, which the list
 * later compares with its model before updating the card. The refresh methods touch only their own
 * section and leave the header, date and body as they were.
 */
#include "communication/news/NewsPreviewScript.hpp"

#include "communication/news/NewsTextUtils.hpp"
#include "framework/widgets/Ui.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

void NewsPreviewScript::DescribeFields(engine::FieldList<NewsPreviewScript>& f) {
    using S = NewsPreviewScript;
    f.Field("header", &S::header)
        .Field("time", &S::time)
        .Field("tmpText", &S::tmpText)
        .Field("comments", &S::comments)
        .Field("commentsGO", &S::commentsGO)
        .Field("commentsBackgroundRT", &S::commentsBackgroundRT)
        .Field("interview", &S::interview)
        .Field("interviewGO", &S::interviewGO);
}

void NewsPreviewScript::InitItems(const NewsItemPreview& preview) {
    // An error card shows only the translated message and returns early, so newsId is not assigned
    // from the negative id.
    if (preview.id < 0) {
        Ui::SetText(header.Get(), engine::Localization::Instance().Translate("NEWS_ERROR"));
        Ui::SetActive(commentsGO.Get(), false);
        Ui::SetActive(interviewGO.Get(), false);
        return;
    }
    Ui::SetText(time.Get(), preview.time);
    newsId = preview.id;
    Ui::SetText(header.Get(), preview.topic);
    // The body is assembled in a local string and written once at the end, because the poll
    // question may still be appended to it.
    std::string body = NewsTextUtils::UnescapeBody(preview.previewText);

    Ui::SetActive(commentsGO.Get(), preview.comments != nullptr);
    if (preview.comments) {
        if (auto* block = comments.Get()) {
            block->InitComments(newsId, preview.comments);
        }
    }
    Ui::SetActive(interviewGO.Get(), preview.interview != nullptr);
    if (preview.interview) {
        if (!preview.interview->questionText.empty()) {
            // Appended after unescaping, so backslashes in the question are shown as they are.
            body += " <color=#ffd34dff>" + preview.interview->questionText + "</color>";
        }
        if (auto* poll = interview.Get()) {
            poll->InitInterview(preview.interview);
        }
        StretchCommentsBackground();
    }
    Ui::SetText(tmpText.Get(), body);
}

// Pushes the background out over the padding of the layout group found through the parents. With
// left, right and bottom padding of 10, the lower corner offset becomes (-10, -12) and the right
// offset 10; the top offset is kept.
void NewsPreviewScript::StretchCommentsBackground() {
    auto* background = commentsBackgroundRT.Get();
    auto* layout = gameObject()->GetComponentInParent<engine::ui::VerticalLayoutGroup>();
    if (background == nullptr || layout == nullptr) {
        return;
    }
    const auto padding = layout->padding();
    background->SetOffsetMin({-static_cast<float>(padding.left), -static_cast<float>(padding.bottom) - 2.0F});
    background->SetOffsetMax({static_cast<float>(padding.right), background->offsetMax().y});
}

// The section is switched on first, as the card may have been made without comments. The result
// comes from the comment block and is false when there is none.
bool NewsPreviewScript::RefreshComments(const std::shared_ptr<NewsCommentsItemResponse>& response) {
    Ui::SetActive(commentsGO.Get(), true);
    auto* block = comments.Get();
    return block != nullptr && block->RefreshComments(response);
}

// A null response hides the poll section and leaves the poll's record untouched.
void NewsPreviewScript::RefreshInterview(const std::shared_ptr<NewsInterviewResponse>& response) {
    if (!response) {
        Ui::SetActive(interviewGO.Get(), false);
        return;
    }
    Ui::SetActive(interviewGO.Get(), true);
    if (auto* poll = interview.Get()) {
        poll->RefreshInterview(response);
    }
}
