/*
 * Keeps a comment block's rows, buttons and input in step with a NewsCommentsItemResponse shared
 * by pointer, so a change to the shown comments goes to both the model and rows_. InitComments
 * supplies that model; without it, loading, collapsing and merging return early. Older comments
 * come from the collapsed list or are requested through SupportBuffer, and RefreshComments lets
 * NewsCommentSorter merge a batch before rows are made from it. Collapsing, restoring and showing
 * new comments broadcast the height change themselves, while RefreshComments reports it by its
 * return value.
 */
#include "communication/news/NewsCommentsScript.hpp"

#include "communication/news/NewsCommentSorter.hpp"
#include "communication/news/NewsEvents.hpp"
#include "communication/news/NewsTextUtils.hpp"
#include "framework/widgets/Ui.hpp"
#include "communication/support/SupportBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/text/Utils.hpp"

#include <algorithm>

namespace {

// A hidden button or an empty label leaves the button's old text alone, which lets the collapse
// button keep the text from its template.
void SetButton(SingleActionButton* button, bool shown, const std::string& label = {}) {
    Ui::SetActive(button, shown);
    if (button != nullptr && shown && !label.empty()) {
        Ui::SetText(button->gameObject()->GetComponentInChildren<AbstractText>(true), label);
    }
}

}  // namespace

void NewsCommentsScript::DescribeFields(engine::FieldList<NewsCommentsScript>& f) {
    using S = NewsCommentsScript;
    f.Field("myCommentAvatar", &S::myCommentAvatar)
        .Field("myCommentText", &S::myCommentText)
        .Field("nextCommentsButtonGO", &S::nextCommentsButtonGO)
        .Field("collapseButtonGO", &S::collapseButtonGO)
        .Field("newCommentsButtonGO", &S::newCommentsButtonGO)
        .Field("container", &S::container)
        .Field("newsCommentPrefab", &S::newsCommentPrefab)
        .Field("sendMyCommentButton", &S::sendMyCommentButton)
        .Field("placeholder", &S::placeholder)
        .Field("commentPackSize", &S::commentPackSize);
}

void NewsCommentsScript::Awake() {
    Ui::Bind(nextCommentsButtonGO.Get(), [this] { LoadPreviousComments(); });
    Ui::Bind(collapseButtonGO.Get(), [this] { CollapseComments(); });
    Ui::Bind(newCommentsButtonGO.Get(), [this] { ShowNewComments(); });
    Ui::Bind(sendMyCommentButton.Get(), [this] { SendComment(); });
    Ui::Bind(placeholder.Get(), [this] {
        // The field is not interactable while idle, so it is enabled before it is activated.
        SetInputIdle(false);
        if (auto* input = myCommentText.Get()) {
            input->ActivateInputField();
        }
    });
    if (auto* input = myCommentText.Get()) {
        input->onEndEdit.AddListener([this](const std::string& text) {
            // Stores the draft in the shared model, from which InitComments puts it back when the
            // card is shown again.
            if (initialCommentResponse) {
                initialCommentResponse->myCommentText = text;
            }
            SetInputIdle(true);
        });
    }
}

// Input and placeholder are switched as opposites: idle means a locked field under a visible
// placeholder, whose click unlocks it.
void NewsCommentsScript::SetInputIdle(bool idle) {
    if (auto* input = myCommentText.Get()) {
        input->SetInteractable(!idle);
    }
    Ui::SetActive(placeholder.Get(), idle);
}

// Skips rows whose object is gone, so the result can be shorter than rows_.
std::vector<NewsCommentItemScript*> NewsCommentsScript::Rows() const {
    std::vector<NewsCommentItemScript*> out;
    for (const auto& row : rows_) {
        if (auto* r = row.Get()) {
            out.push_back(r);
        }
    }
    return out;
}

void NewsCommentsScript::ClearRows() {
    for (auto& row : rows_) {
        if (auto* r = row.Get()) {
            engine::Object::Destroy(r->gameObject());
        }
    }
    rows_.clear();
    Ui::Clear(container.Get());
}

// Puts the new row directly above before, or at the bottom when before is null. Returns null on
// failure, and the callers then leave that comment without a row.
NewsCommentItemScript* NewsCommentsScript::MakeRow(const NewsCommentsItemPreview& preview,
                                                   engine::SceneObject* before) {
    if (!container || !newsCommentPrefab) {
        engine::Log::Warning("News comments: no row container or template");
        return nullptr;
    }
    auto* object = engine::TemplateLoader::Instantiate(*newsCommentPrefab, container.Get());
    auto* row = object ? object->GetComponent<NewsCommentItemScript>() : nullptr;
    if (row == nullptr) {
        engine::Log::Error("News comment row template without NewsCommentItemScript");
        // The instance already hangs in the container, so it is destroyed rather than left there
        // as an empty row.
        if (object != nullptr) {
            engine::Object::Destroy(object);
        }
        return nullptr;
    }
    if (before != nullptr) {
        object->SetSiblingIndex(before->GetSiblingIndex());
    } else {
        object->SetAsLastSibling();
    }
    row->InitItem(preview);
    return row;
}

void NewsCommentsScript::InsertRowsAtTop(const std::vector<NewsCommentsItemPreview>& comments) {
    const auto rows = Rows();
    // The anchor stays the same for the whole batch. Each new row takes the anchor's current place
    // and pushes it down, so comments 10, 11, 12 end up in that order above it. Without rows they
    // are simply appended.
    engine::SceneObject* anchor = rows.empty() ? nullptr : rows.front()->gameObject();
    std::vector<engine::Ref<NewsCommentItemScript>> made;
    for (const auto& comment : comments) {
        if (auto* row = MakeRow(comment, anchor)) {
            made.emplace_back(row);
        }
    }
    // Dead entries go first, so that rows_ again matches the live rows from top to bottom.
    std::erase_if(rows_, [](const auto& r) { return r.Get() == nullptr; });
    rows_.insert(rows_.begin(), made.begin(), made.end());
}

// Binds the block to another news item, replacing all rows. A null response leaves it empty, with
// the ids and buttons as they were.
void NewsCommentsScript::InitComments(std::int32_t id, const std::shared_ptr<NewsCommentsItemResponse>& response) {
    initialCommentResponse = response;
    ClearRows();
    newsId = id;
    if (!response) {
        return;
    }
    if (auto* input = myCommentText.Get()) {
        input->SetText(response->myCommentText, engine::ui::Notify::No);
    }
    SetInputIdle(true);
    totalComments = response->commentsCount;
    if (auto* avatar = myCommentAvatar.Get(); avatar != nullptr && !response->userAvatarUrl.empty()) {
        // The avatar may be destroyed before its picture arrives, hence the Ref that is checked
        // again in the callback.
        const engine::Ref<ComponentSpriteScript> self(avatar);
        avatar->SetUrl(response->userAvatarUrl, [self] {
            if (auto* shown = self.Get(); shown != nullptr && shown->gameObject()->childCount() > 0) {
                Ui::SetActive(shown->gameObject()->GetChild(0), false);
            }
        });
    }
    const auto ids = NewsCommentSorter::IdsOf(response->comments);
    oldestCommentId = ids.oldest;
    newestCommentId = ids.newest;
    InsertRowsAtTop(response->comments);
    // The buttons come last because they depend on the rows and on oldestCommentId set above.
    UpdateCollapseButton();
    UpdatePreviousButton();
    UpdateNewCommentsButton();
}

void NewsCommentsScript::UpdatePreviousButton() {
    // Indexes run from 0, so oldestCommentId is also the number of comments before the shown ones.
    // With a pack of 10, 23 offers 10 and 4 offers 4, while 0 or -1 (no comments) hides the
    // button.
    const std::int32_t n = std::min(oldestCommentId, commentPackSize);
    SetButton(nextCommentsButtonGO.Get(), n > 0, n > 0 ? NewsTextUtils::PreviousCommentsLabel(n) : "");
}

void NewsCommentsScript::UpdateCollapseButton() {
    SetButton(collapseButtonGO.Get(), Rows().size() > std::size_t(COLLAPSED_ROWS));
}

void NewsCommentsScript::UpdateNewCommentsButton() {
    const bool waiting = initialCommentResponse && initialCommentResponse->HasNewComments();
    const std::string label =
        waiting ? engine::Localization::Instance().Translate("NEWS_NEW_COMMENTS") + " (" +
                      std::to_string(initialCommentResponse->newComments->size()) + ")"
                : std::string();
    SetButton(newCommentsButtonGO.Get(), waiting, label);
}

// Asks for the n comments before the oldest shown one: with 23 and a pack of 10, from is 13 and to
// is 23. Collapsed comments are tried first to spare a request.
void NewsCommentsScript::LoadPreviousComments() {
    if (!initialCommentResponse) {
        return;
    }
    const std::int32_t n = std::min(oldestCommentId, commentPackSize);
    if (n <= 0) {
        return;
    }
    const std::int32_t from = oldestCommentId - n;
    const std::int32_t to = oldestCommentId;
    auto& collapsed = initialCommentResponse->collapsedComments;
    if (collapsed && !collapsed->empty()) {
        if (std::int32_t(collapsed->size()) <= n) {
            RestoreCollapsed(from, to, n);
            return;
        }
        // More collapsed comments than one pack are given up, and the page is requested instead.
        collapsed.reset();
    }
    SupportBuffer::GetComments(newsId, from, to);
}

void NewsCommentsScript::RestoreCollapsed(std::int32_t from, std::int32_t to, std::int32_t n) {
    auto& collapsed = *initialCommentResponse->collapsedComments;
    while (!collapsed.empty() && collapsed.back().commentIndex > to) {
        collapsed.pop_back();
    }
    // The collapsed comments serve only if they fill the page and end right before the oldest
    // shown one. If 10..19 are collapsed and 20 is the oldest shown, n is 10 and 19 + 1 matches;
    // with only five of them the page is requested.
    if (std::int32_t(collapsed.size()) >= n && collapsed.back().commentIndex + 1 == to) {
        NewsCommentsItemResponse batch(initialCommentResponse->commentsCount, newsId);
        // Copied out before the reset, which destroys the vector that collapsed refers to.
        batch.comments.assign(collapsed.end() - n, collapsed.end());
        initialCommentResponse->collapsedComments.reset();
        // Goes the same way as a received page, so model, rows, ids and buttons are updated
        // together.
        RefreshComments(std::make_shared<NewsCommentsItemResponse>(std::move(batch)));
        NewsEventsUtil::UpdateNewsSize(newsId);
        return;
    }
    SupportBuffer::GetComments(newsId, from, to);
}

void NewsCommentsScript::CollapseComments() {
    if (!initialCommentResponse) {
        return;
    }
    auto rows = Rows();
    if (rows.size() <= std::size_t(COLLAPSED_ROWS)) {
        return;
    }
    auto& comments = initialCommentResponse->comments;
    std::vector<NewsCommentsItemPreview> hidden;
    // Rows run oldest first, so the leading ones are hidden. With 13 rows showing 10..22, ten go,
    // 20..22 stay and oldestCommentId rises from 10 to 20.
    const std::size_t count = rows.size() - COLLAPSED_ROWS;
    for (std::size_t i = 0; i < count; ++i) {
        const NewsCommentsItemPreview shown = rows[i]->response();
        hidden.push_back(shown);
        const auto found = std::find_if(comments.begin(), comments.end(), [&shown](const auto& c) {
            return c.commentIndex == shown.commentIndex;
        });
        // The comment must leave the model too, or the merge would still take it for the oldest
        // shown one.
        if (found != comments.end()) {
            comments.erase(found);
        }
        // One step per hidden row relies on the indexes being consecutive.
        ++oldestCommentId;
        engine::Object::Destroy(rows[i]->gameObject());
    }
    rows_.erase(rows_.begin(), rows_.begin() + std::ptrdiff_t(count));
    auto& collapsed = initialCommentResponse->collapsedComments;
    if (collapsed) {
        collapsed->insert(collapsed->end(), hidden.begin(), hidden.end());
    } else {
        collapsed = std::move(hidden);
    }
    SetButton(collapseButtonGO.Get(), false);
    UpdatePreviousButton();
    NewsEventsUtil::UpdateNewsSize(newsId);
}

void NewsCommentsScript::ShowNewComments() {
    if (!initialCommentResponse || !initialCommentResponse->HasNewComments()) {
        return;
    }
    auto waiting = std::move(*initialCommentResponse->newComments);
    // Leaves an empty list instead of none, so AddNewComments checks that the next batch follows
    // on from newestCommentId.
    initialCommentResponse->newComments.emplace();
    auto& comments = initialCommentResponse->comments;
    comments.insert(comments.end(), waiting.begin(), waiting.end());
    newestCommentId = waiting.back().commentIndex;
    for (const auto& c : waiting) {
        if (auto* row = MakeRow(c, nullptr)) {
            rows_.emplace_back(row);
        }
    }
    UpdateCollapseButton();
    SetButton(newCommentsButtonGO.Get(), false);
    NewsEventsUtil::UpdateNewsSize(newsId);
}

bool NewsCommentsScript::RefreshComments(const std::shared_ptr<NewsCommentsItemResponse>& response) {
    if (!response || response->comments.empty() || !initialCommentResponse) {
        return false;
    }
    const bool waitedBefore = initialCommentResponse->HasNewComments();
    // Constructing the sorter already changes the shared model; the lines below only bring the
    // ids, rows and buttons up to it.
    const NewsCommentSorter sorter(*initialCommentResponse, *response);
    totalComments = sorter.totalComments;
    oldestCommentId = sorter.oldestCommentId;
    newestCommentId = sorter.newestCommentId;
    if (sorter.isOlderCommentBatch) {
        // For a dropped batch olderComments is empty, so no row is added, yet the result is still
        // true.
        InsertRowsAtTop(sorter.olderComments);
        UpdateCollapseButton();
        UpdatePreviousButton();
        return true;
    }
    UpdateNewCommentsButton();
    // Only the first waiting batch makes the button appear and changes the height; later ones just
    // raise its count.
    return !waitedBefore && initialCommentResponse->HasNewComments();
}

void NewsCommentsScript::SendComment() {
    auto* input = myCommentText.Get();
    if (input == nullptr) {
        return;
    }
    const std::string text = input->text();
    // Empty text counts as blank too. The unsigned char parameter matters, as isspace is undefined
    // for negative values.
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    if (!blank) {
        SupportBuffer::AddNewComment(newsId, text);
    }
    input->SetText("", engine::ui::Notify::No);
    if (initialCommentResponse) {
        // The draft is otherwise stored only when editing ends, so it is cleared here or the sent
        // text could return with the next InitComments.
        initialCommentResponse->myCommentText.clear();
    }
}

std::string NewsCommentsScript::OnEditCommentText(const std::string& value) {
    return Utils::RegexSingleLine(value);
}

std::string NewsCommentsScript::OnEndEditCommentText(const std::string& value) {
    std::string text = Utils::RegexReplaceMultipleWhitespaces(value);
    // Looks at one leading space only, after runs of whitespace have been replaced; nothing here
    // trims the end.
    if (!text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}
