/*
 * Draws a news poll as a column of rows rebuilt from one shared poll record: clickable options
 * while voting is open, otherwise bars with percentages and vote counts. Both entry points, the
 * first fill and the later refresh, end in Draw, so a row is not patched in place. A click sends
 * the vote and greys the options, and the record changes only when a response is merged into it.
 * Bar widths are set by a task after layout.
 */
#include "communication/news/NewsInterviewScript.hpp"

#include "communication/news/NewsInterviewProgressScript.hpp"
#include "communication/news/NewsInterviewQuestionScript.hpp"
#include "communication/news/NewsTextUtils.hpp"
#include "framework/widgets/Ui.hpp"
#include "communication/support/SupportBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <algorithm>

void NewsInterviewQuestionScript::DescribeFields(engine::FieldList<NewsInterviewQuestionScript>& f) {
    f.Field("text", &NewsInterviewQuestionScript::text).Field("index", &NewsInterviewQuestionScript::index);
}

void NewsInterviewProgressScript::DescribeFields(engine::FieldList<NewsInterviewProgressScript>& f) {
    using S = NewsInterviewProgressScript;
    f.Field("questionText", &S::questionText)
        .Field("percentText", &S::percentText)
        .Field("countVotedText", &S::countVotedText)
        .Field("progressScale", &S::progressScale)
        .Field("votedForImageGO", &S::votedForImageGO)
        .Field("progressBackgroundRT", &S::progressBackgroundRT)
        .Field("index", &S::index);
}

// Takes the percent's share of the background width less 20. With a width of 220 and 45 percent
// that is 200 * 0.45 = 90. The percent is clamped to 0..100, and a background narrower than 20
// gives 0 instead of a negative width.
float NewsInterviewProgressScript::FilledWidth(float backgroundWidth, std::int32_t percent) {
    const float share = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0F;
    return std::max(0.0F, backgroundWidth - 20.0F) * share;
}

void NewsInterviewProgressScript::Init(const NewsInterviewItemResponse& item, std::int32_t votedForIndex) {
    index = item.index;
    Ui::SetText(questionText.Get(), item.text);
    Ui::SetText(percentText.Get(), std::to_string(item.percent) + "%");
    Ui::SetText(countVotedText.Get(), std::to_string(item.votesCount));
    // The mark goes to the row whose index equals the voted one; if no item has that index, no row
    // shows it.
    Ui::SetActive(votedForImageGO.Get(), item.index == votedForIndex);
    // The width waits in a task because a row created in this frame has no laid-out background
    // size yet.
    StartTask(SizeBar(item.percent));
}

engine::Task NewsInterviewProgressScript::SizeBar(std::int32_t percent) {
    // Once the layout has sized the background.
    co_await engine::EndOfFrame{};
    // Both references are resolved after the wait, not before it, because the row may be cleared
    // by another Draw in the meantime.
    auto* bar = progressScale.Get();
    auto* background = progressBackgroundRT.Get();
    if (bar != nullptr && background != nullptr) {
        bar->SetSizeDelta({FilledWidth(background->size().x, percent), -20.0F});
    }
}

void NewsInterviewScript::DescribeFields(engine::FieldList<NewsInterviewScript>& f) {
    using S = NewsInterviewScript;
    f.Field("votedCount", &S::votedCount)
        .Field("container", &S::container)
        .Field("questionPrefab", &S::questionPrefab)
        .Field("progressPrefab", &S::progressPrefab);
}

// Returns null when the container or the template is missing, or when instantiation yields
// nothing, so callers must check the result. An object without a rectangle is still returned, only
// without the scale reset.
engine::SceneObject* NewsInterviewScript::Create(const std::shared_ptr<engine::Template>& prefab) {
    if (!container) {
        engine::Log::Warning("container is null!");
        return nullptr;
    }
    if (!prefab) {
        engine::Log::Warning("News poll: no option template");
        return nullptr;
    }
    auto* object = engine::TemplateLoader::Instantiate(*prefab, container.Get());
    if (auto* rect = object ? engine::ui::RectTransform::Find(object) : nullptr) {
        rect->SetLocalScale({1, 1, 1});
    }
    return object;
}

// Keeps the caller's pointer, not a copy, so later merges are seen by whoever shares the record. A
// null response leaves the block without rows.
void NewsInterviewScript::InitInterview(const std::shared_ptr<NewsInterviewResponse>& response) {
    initialResponse = response;
    Draw();
}

void NewsInterviewScript::RefreshInterview(const std::shared_ptr<NewsInterviewResponse>& response) {
    if (!response) {
        return;
    }
    if (!initialResponse) {
        // The first response to arrive by refresh is merged into a blank record, which keeps the
        // block's record separate from the response object.
        initialResponse = std::make_shared<NewsInterviewResponse>();
    }
    // When the caller passes the very record held here, merging it into itself is skipped, but the
    // redraw still happens.
    if (initialResponse != response) {
        initialResponse->RefreshInterview(*response);
    }
    Draw();
}

void NewsInterviewScript::Draw() {
    // Cleared before the null check, so a missing record also removes the old rows.
    Ui::Clear(container.Get());
    if (!initialResponse) {
        return;
    }
    const auto& poll = *initialResponse;
    const std::int32_t newsId = poll.newsId;
    for (const auto& item : poll.items) {
        if (poll.canVote) {
            auto* object = Create(questionPrefab);
            if (object == nullptr) {
                // A failed option is skipped and the loop goes on to the next.
                continue;
            }
            if (auto* option = object->GetComponent<NewsInterviewQuestionScript>()) {
                option->index = item.index;
                Ui::SetText(option->text.Get(), item.text);
            }
            // The click handler captures a reference object and two plain numbers, not the record
            // or the loop item, since it runs long after this loop has ended.
            const engine::Ref<engine::SceneObject> box(container.Get());
            const std::int32_t index = item.index;
            Ui::Bind(object->GetComponent<SingleActionButton>(), [box, newsId, index] {
                SupportBuffer::InterviewVote(newsId, index);
                // One vote: every option goes grey until the push redraws the poll.
                if (auto* options = box.Get()) {
                    for (auto* button : options->GetComponentsInChildren<SingleActionButton>(true)) {
                        button->SetInteractable(false);
                    }
                }
            });
        } else {
            auto* object = Create(progressPrefab);
            if (auto* bar = object ? object->GetComponent<NewsInterviewProgressScript>() : nullptr) {
                bar->Init(item, poll.votedForIndex);
            }
        }
    }
    Ui::SetText(votedCount.Get(), NewsTextUtils::VotesLine(poll.votesCount));
}
