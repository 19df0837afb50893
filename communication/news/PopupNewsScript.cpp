/*
 * Runs the news window: it turns responses into card models, hands them to newsScroll and keeps
 * them in newsById so that later comment, poll and size messages reach the right card. The first
 * view is built by InitItems, and any later one is added by ApplyUpdate. Update watches for a
 * pull, StartPull sends the request, and the UPDATE_NEWS reply ends in ApplyUpdate, which hides
 * the spinner. The delay between pulls, the spinner's shortest time and its timeout are all
 * measured from lastNewsUpdate.
 */
#include "communication/news/PopupNewsScript.hpp"

#include "communication/news/NewsEvents.hpp"
#include "framework/widgets/Ui.hpp"
#include "communication/support/SupportBuffer.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Graphic.hpp"

void PopupNewsScript::DescribeFields(engine::FieldList<PopupNewsScript>& f) {
    using S = PopupNewsScript;
    f.Field("parentGO", &S::parentGO)
        .Field("parentBtn", &S::parentBtn)
        .Field("closeBtn", &S::closeBtn)
        .Field("content", &S::content)
        .Field("newsPrefab", &S::newsPrefab)
        .Field("newsScroll", &S::newsScroll)
        .Field("newsUpdateDelay", &S::newsUpdateDelay)
        .Field("krytilkoMinDuration", &S::krytilkoMinDuration)
        .Field("krytilkoTimeout", &S::krytilkoTimeout)
        .Field("krytilkoOnStartColor", &S::krytilkoOnStartColor)
        .Field("krytilkoOnUpdateColor", &S::krytilkoOnUpdateColor);
}

void PopupNewsScript::Awake() {
    // Starting the clock here means a pull is ignored until newsUpdateDelay has passed since the
    // window awoke.
    lastNewsUpdate = engine::Time::realtimeSinceStartup();
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    auto* owner = gameObject();
    // A null reply, or one for a news id that has no model here, is dropped; the two listeners for
    // polls and sizes follow the same rule.
    Messenger<std::shared_ptr<NewsCommentsItemResponse>>::AddListener(
        SUPPORT_COMMAND::GET_COMMENTS,
        [this](const std::shared_ptr<NewsCommentsItemResponse>& reply) {
            auto model = reply ? Find(reply->newsId) : nullptr;
            if (model && newsScroll) {
                newsScroll->RefreshComments(model, reply);
            }
        },
        owner);
    Messenger<std::shared_ptr<NewsInterviewResponse>>::AddListener(
        SUPPORT_COMMAND::INTERVIEW_UPDATE,
        [this](const std::shared_ptr<NewsInterviewResponse>& reply) {
            auto model = reply ? Find(reply->newsId) : nullptr;
            if (model && newsScroll) {
                newsScroll->RefreshInterview(model, reply);
            }
        },
        owner);
    // The reply is applied whether or not a pull is pending, so one that comes after the timeout
    // still adds its cards.
    Messenger<std::shared_ptr<NewsResponse>>::AddListener(
        SUPPORT_COMMAND::UPDATE_NEWS,
        [this](const std::shared_ptr<NewsResponse>& reply) { StartTask(ApplyUpdate(reply)); }, owner);
    Messenger<std::int32_t>::AddListener(
        NewsEvents::UPDATE_NEWS_SIZE,
        [this](std::int32_t newsId) {
            auto model = Find(newsId);
            if (model && newsScroll) {
                newsScroll->RefreshNewsSize(model);
            }
        },
        owner);
}

std::shared_ptr<NewsScrollItemModel> PopupNewsScript::Find(std::int32_t newsId) const {
    const auto found = newsById.find(newsId);
    return found == newsById.end() ? nullptr : found->second;
}

// Builds one model per item in the response's order and also records it in newsById. An id that is
// already there gets the new model, so Find returns the latest one.
std::vector<std::shared_ptr<NewsScrollItemModel>> PopupNewsScript::MakeModels(const NewsResponse& view) {
    std::vector<std::shared_ptr<NewsScrollItemModel>> models;
    models.reserve(view.news.size());
    for (const auto& item : view.news) {
        auto model = std::make_shared<NewsScrollItemModel>();
        model->newsId = item.id;
        model->newsItemPreview = std::make_shared<NewsItemPreview>(item);
        newsById[item.id] = model;
        models.push_back(std::move(model));
    }
    return models;
}

void PopupNewsScript::InitItems(const std::shared_ptr<NewsResponse>& view) {
    // Only the first view replaces the list. A second call goes the same way as a refresh reply,
    // so its news is added to what is shown.
    if (inited) {
        StartTask(ApplyUpdate(view));
        return;
    }
    inited = true;
    currentView = view;
    // An inactive window gets its cards at once; an active one waits for the end of the frame in
    // BuildAfterFrame. The first view must not be null, because both ways dereference it.
    if (!gameObject()->activeInHierarchy()) {
        if (newsScroll) {
            newsScroll->SetNews(MakeModels(*view));
        }
        return;
    }
    StartTask(BuildAfterFrame(view));
}

// The view is taken by value so that the coroutine shares ownership of the response while it is
// suspended; a reference could dangle by the time it resumes.
engine::Task PopupNewsScript::BuildAfterFrame(std::shared_ptr<NewsResponse> view) {
    co_await engine::EndOfFrame{};
    if (newsScroll) {
        newsScroll->SetNews(MakeModels(*view));
    }
}

// Also sets the colour when hiding, so the spinner goes back to krytilkoOnStartColor after each
// refresh. Without a spinner object it does nothing.
void PopupNewsScript::SetSpinner(bool shown, const engine::Color& color) {
    auto* spinner = newsScroll ? newsScroll->adapterParams.krytilkoGO.Get() : nullptr;
    if (spinner == nullptr) {
        return;
    }
    if (auto* graphic = spinner->GetComponent<engine::ui::Graphic>()) {
        graphic->SetColor(color);
    }
    Ui::SetActive(spinner, shown);
}

void PopupNewsScript::Update() {
    auto* scroll = newsScroll.Get();
    if (scroll == nullptr) {
        return;
    }
    auto* list = scroll->list.Get();
    auto* rect = scroll->scroll.Get();
    // Scrolling comes back once the pull's drag is over.
    if (rect != nullptr && !rect->vertical() && !rect->dragging()) {
        rect->SetVertical(true);
    }
    const double now = engine::Time::realtimeSinceStartup();
    // This check stands before the early return for an empty list, so the spinner is given up in
    // any case. With the default timeout of 10, a pull made at 100 s is dropped on the first frame
    // after 110 s.
    if (pullPending_ && now - lastNewsUpdate > krytilkoTimeout) {
        engine::Log::Warning("News: no answer to the refresh; the spinner is hidden");
        pullPending_ = false;
        SetSpinner(false, krytilkoOnStartColor);
    }
    // StartPull uses the list and the first model without testing them, so this return is what
    // makes its calls valid.
    if (list == nullptr || !list->initialized() || scroll->data().empty()) {
        return;
    }
    // With the default delay of 2, a pull of 300 made 3 s after the last one starts a refresh,
    // while the same pull after 1 s, or a pull of exactly 275, does not.
    if (now - lastNewsUpdate > newsUpdateDelay && list->pullDistance() > PULL_DISTANCE) {
        StartPull();
    }
}

void PopupNewsScript::StartPull() {
    auto* scroll = newsScroll.Get();
    SetSpinner(true, krytilkoOnUpdateColor);
    if (auto* rect = scroll->scroll.Get()) {
        // Switching vertical scrolling off keeps the finger's drag from working against the scroll
        // back to the top; Update switches it on again when the drag ends.
        rect->SetVertical(false);
    }
    scroll->list->SmoothScrollTo(0, 0.25F);
    // The clock restarts with the request, so the spinner's minimum time and timeout count from
    // this pull.
    lastNewsUpdate = engine::Time::realtimeSinceStartup();
    pullPending_ = true;
    // The request carries the id of the first card and the number of cards held, so data() must
    // not be empty here.
    const auto& first = *scroll->data().front();
    SupportBuffer::CheckForNewNews(first.newsId, std::int32_t(scroll->data().size()));
}

// Ends a refresh: waits out the spinner's minimum time, adds the news and hides the spinner. A
// null or empty reply adds nothing but still clears the pending state.
engine::Task PopupNewsScript::ApplyUpdate(std::shared_ptr<NewsResponse> reply) {
    // The spinner stays at least krytilkoMinDuration, so a quick reply does not flicker.
    while (engine::Time::realtimeSinceStartup() - lastNewsUpdate < krytilkoMinDuration) {
        // Waits frame by frame: with the default 0.7, a reply that comes 0.2 s after the pull is
        // held for about 0.5 s more, and one that comes after 3 s is not held at all.
        co_await engine::EndOfFrame{};
    }
    if (!reply) {
        engine::Log::Warning("News: an empty refresh reply");
    } else if (!reply->news.empty() && newsScroll) {
        newsScroll->AddNewNews(MakeModels(*reply));
    }
    // The new cards get one more frame before the spinner goes.
    co_await engine::EndOfFrame{};
    pullPending_ = false;
    SetSpinner(false, krytilkoOnStartColor);
}
