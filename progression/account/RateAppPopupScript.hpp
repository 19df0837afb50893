#pragma once
// The rate-the-app window (USER RATE_APP_POPUP, sent unasked): a few two-answer questions, then a reward and a
// button that opens the store page.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/RateAppPopupView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace RateApp {

class RateAppPopupScript : public Popup<RateAppPopupView> {
public:
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<AbstractText> questionText;
    engine::Ref<AbstractText> progressBarText;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> rateAppBtn;
    engine::Ref<ComponentSpriteScript> rewardIconComponent;
    engine::Ref<AbstractText> rewardAmountText;
    std::vector<engine::Ref<SingleActionButton>> buttons;
    std::vector<engine::Ref<ComponentSpriteScript>> components;
    std::vector<engine::Ref<AbstractText>> buttonTexts;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<engine::SceneObject> questionsGroup;
    engine::Ref<engine::SceneObject> resultGroup;
    // The position of the question on show; -1 before the first.
    int currentQuestionId = -1;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<RateAppPopupView>& view) override;
    void Answer(int button);
    void OpenRatePage();

    std::string TypeName() const override { return "RateApp::RateAppPopupScript"; }
    static void DescribeFields(engine::FieldList<RateAppPopupScript>& f);

private:
    bool ShowQuestion(int position);
    void ShowResult();
};

}  // namespace RateApp
