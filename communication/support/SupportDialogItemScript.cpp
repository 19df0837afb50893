/*
 * Fills a message bubble and fits it to its text in a task spread over several frames. SetMessage
 * writes the texts and clears sizeUpdated, and Measure sets the flag again once the size is final.
 * Both SetMessage and OnEnable can start Measure, and each stops the earlier task first, so that
 * two measurements never write sizes in turn.
 */
#include "communication/support/SupportDialogItemScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

void SupportDialogItemScript::DescribeFields(engine::FieldList<SupportDialogItemScript>& f) {
    f.Field("messageText", &SupportDialogItemScript::messageText)
        .Field("dataText", &SupportDialogItemScript::dataText);
}

void SupportDialogItemScript::OnEnable() {
    // Tasks stop while the bubble is hidden: a bubble shown before it was measured measures now.
    if (!sizeUpdated) {
        StopTask(measuring_);
        measuring_ = StartTask(Measure());
    }
}

void SupportDialogItemScript::SetMessage(const std::string& date, const std::string& message) {
    // Cleared even when the bubble is inactive: no task starts then, and OnEnable sees the flag
    // and measures later.
    sizeUpdated = false;
    if (auto* d = dataText.Get()) {
        d->SetText(date);
    }
    if (auto* m = messageText.Get()) {
        m->SetText(message);
    }
    if (gameObject()->activeInHierarchy()) {
        StopTask(measuring_);
        measuring_ = StartTask(Measure());
    }
}

engine::Task SupportDialogItemScript::Measure() {
    co_await engine::NextFrame{};
    auto* bubble = engine::ui::RectTransform::Find(gameObject());
    auto* text = messageText ? engine::ui::RectTransform::Find(messageText->gameObject()) : nullptr;
    // The background is found by position, so it must stay the first child. Without it the bubble
    // alone is sized.
    auto* backgroundObject = gameObject()->GetChild(0);
    auto* background = backgroundObject ? engine::ui::RectTransform::Find(backgroundObject) : nullptr;
    if (bubble == nullptr || text == nullptr) {
        sizeUpdated = true;  // nothing to measure: the conversation must not wait for it
        co_return;
    }
    co_await engine::NextFrame{};
    // With a parent 800 wide the text wraps at 600. A bubble without a parent rect uses its own
    // width instead.
    const float parentWidth = bubble->parentRect() ? bubble->parentRect()->size().x : bubble->size().x;
    const float wrapWidth = parentWidth - WRAP_MARGIN;
    // Axis 0 is the width and axis 1 the height.
    if (engine::ui::LayoutUtility::GetPreferredSize(*text, 0) > wrapWidth) {
        auto* element = text->gameObject()->GetComponent<engine::ui::LayoutElement>();
        if (element == nullptr) {
            element = text->gameObject()->AddComponent<engine::ui::LayoutElement>();
        }
        element->SetEnabled(true);
        element->SetPreferredWidth(wrapWidth);
        text->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::HORIZONTAL, wrapWidth);
    }
    // A provisional height; it is replaced below, after a frame in which the layout can take up
    // the wrap width.
    bubble->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::VERTICAL,
                                      engine::ui::LayoutUtility::GetPreferredSize(*text, 1));
    co_await engine::NextFrame{};
    const float textWidth = std::min(engine::ui::LayoutUtility::GetPreferredSize(*text, 0), wrapWidth);
    const float textHeight = engine::ui::LayoutUtility::GetPreferredSize(*text, 1);
    // At a wrap width of 600, a text 750 wide is capped to 600 and gives 650; one 120 wide gives
    // 170, which is raised to 300. A text height of 40 gives 50.
    const engine::Vec2 size{std::max(textWidth + 50.0F, MIN_BACKGROUND_WIDTH), textHeight + 10.0F};
    if (background != nullptr) {
        background->SetSizeDelta(size);
    }
    bubble->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::HORIZONTAL, size.x);
    bubble->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::VERTICAL, size.y);
    // Set last, so whoever waits for the flag sees the final width and height.
    sizeUpdated = true;
}
