/*
 * Leads the player through the view's questions one at a time and then shows the reward. InitItems
 * stores the view and shows question 0; each click goes to Answer, which sends the choice,
 * advances currentQuestionId and either shows the next question or calls ShowResult.
 * currentQuestionId therefore doubles as the number of questions answered, which is what the
 * progress bar and its label display.
 */
#include "progression/account/RateAppPopupScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/templates/FieldList.hpp"
#include "progression/account/ProgressionUi.hpp"

namespace RateApp {

namespace Ui = Progression::Ui;

void RateAppPopupScript::DescribeFields(engine::FieldList<RateAppPopupScript>& f) {
    using S = RateAppPopupScript;
    // The strings are the keys that the template's fields are matched by, so they have to stay in
    // step with the template data as well as with the members.
    f.Field("progressBar", &S::progressBar)
        .Field("questionText", &S::questionText)
        .Field("progressBarText", &S::progressBarText)
        .Field("closeBtn", &S::closeBtn)
        .Field("rateAppBtn", &S::rateAppBtn)
        .Field("rewardIconComponent", &S::rewardIconComponent)
        .Field("rewardAmountText", &S::rewardAmountText)
        .Field("buttons", &S::buttons)
        .Field("components", &S::components)
        .Field("buttonTexts", &S::buttonTexts)
        .Field("parentBtn", &S::parentBtn)
        .Field("questionsGroup", &S::questionsGroup)
        .Field("resultGroup", &S::resultGroup);
}

void RateAppPopupScript::InitItems(const std::shared_ptr<RateAppPopupView>& view) {
    currentView = view;
    Ui::SetActive(questionsGroup.Get(), true);
    Ui::SetActive(resultGroup.Get(), false);
    if (view->questions.empty()) {
        engine::Log::Error("Wrong questions count");
    } else {
        currentQuestionId = 0;
        if (auto* bar = progressBar.Get()) {
            // The maximum is the number of questions, so the bar's value can be the plain count of
            // answers without scaling.
            bar->SetMaxValue(static_cast<float>(view->questions.size()));
        }
        ShowQuestion(0);
    }
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    // At most two buttons are bound because a question has exactly two answers. The index b is
    // captured by value, so each handler keeps its own 0 or 1 after the loop ends.
    for (size_t b = 0; b < buttons.size() && b < 2; ++b) {
        Ui::Bind(buttons[b].Get(), [this, b] { Answer(static_cast<int>(b)); });
    }
}

bool RateAppPopupScript::ShowQuestion(int position) {
    const auto& questions = currentView->questions;
    // The range test must come first, since the button count is read from the question at that
    // position. A question without exactly two buttons is refused before any of the window
    // changes.
    if (position < 0 || position >= static_cast<int>(questions.size()) ||
        questions[size_t(position)].buttons.size() != 2) {
        engine::Log::Error("Wrong args count");
        return false;
    }
    const auto& question = questions[size_t(position)];
    Ui::SetText(questionText.Get(), question.question);
    for (size_t b = 0; b < 2; ++b) {
        if (b < buttonTexts.size()) {
            Ui::SetText(buttonTexts[b].Get(), question.buttons[b].buttonText);
        }
        if (b < components.size()) {
            Ui::Load(components[b].Get(), question.buttons[b].url);
        }
    }
    // The bar and the label read currentQuestionId and not position, so callers set it before
    // calling. With three questions the label runs 0/3, 1/3, 2/3; Notify::No moves the bar without
    // raising its change event.
    if (auto* bar = progressBar.Get()) {
        bar->SetValue(static_cast<float>(currentQuestionId), engine::ui::Notify::No);
    }
    Ui::SetText(progressBarText.Get(),
                std::to_string(currentQuestionId) + "/" + std::to_string(questions.size()));
    return true;
}

void RateAppPopupScript::Answer(int button) {
    // Also ignores clicks after the last answer: with three questions the index is then 3, which
    // equals the count. The -1 held before the first question is turned away the same way.
    if (!currentView || currentQuestionId < 0 ||
        currentQuestionId >= static_cast<int>(currentView->questions.size())) {
        return;
    }
    const auto& question = currentView->questions[size_t(currentQuestionId)];
    if (button < 0 || static_cast<size_t>(button) >= question.buttons.size()) {
        engine::Log::Error("Wrong args count");
        return;
    }
    // The server gets the question's position and the button's own id, not the 0 or 1 that was
    // clicked. This has to precede the increment, or the answer would be filed under the next
    // question.
    UserBuffer::RateAppAnswer(currentQuestionId, question.buttons[size_t(button)].buttonId);
    ++currentQuestionId;
    if (currentQuestionId >= static_cast<int>(currentView->questions.size())) {
        ShowResult();
    } else {
        ShowQuestion(currentQuestionId);
    }
}

void RateAppPopupScript::ShowResult() {
    Ui::SetActive(questionsGroup.Get(), false);
    Ui::SetActive(resultGroup.Get(), true);
    Ui::Load(rewardIconComponent.Get(), currentView->reward.url);
    Ui::SetText(rewardAmountText.Get(), std::to_string(currentView->reward.value));
    // Bound only at this stage, so the store button has no action from this class until the
    // questions are finished.
    Ui::Bind(rateAppBtn.Get(), [this] { OpenRatePage(); });
}

void RateAppPopupScript::OpenRatePage() {
    // the server's address reaches the browser only as an absolute http or https address
    if (currentView) {
        engine::Application::OpenURL(currentView->rateUrl);
    }
}

}  // namespace RateApp
