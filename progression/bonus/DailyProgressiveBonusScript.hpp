/*
 * Ties the window's scene widgets to the code that fills and closes it. The view comes in through
 * InitItems, and closed_ is the one piece of state the class itself adds beyond its widget
 * references.
 */
#pragma once
// The daily progressive bonus window (BONUS GET_DAILY_BONUS_INFO): a fixed row of cards collected one a day and
// the countdown to the next one.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/DailyProgressiveBonusView.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/bonus/DailyProgressiveBonusItemScript.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Bonus {

class DailyProgressiveBonusScript : public Popup<DailyProgressiveBonusView> {
public:
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<AbstractText> timerText;
    engine::Ref<engine::SceneObject> allDoneGropGO;
    engine::Ref<engine::SceneObject> timerGroupGO;
    // Card i shows reward i, and the number of cards must equal the number of rewards, or
    // InitItems closes the window.
    std::vector<engine::Ref<DailyProgressiveBonusItemScript>> cardScripts;

    void OnDestroy() override;
    using Popup::InitItems;
    // The using-declaration above keeps the base overloads callable, which this override would
    // otherwise hide.
    void InitItems(const std::shared_ptr<DailyProgressiveBonusView>& view) override;
    using Popup::ClosePopup;
    void ClosePopup() override;

    std::string TypeName() const override { return "Bonus::DailyProgressiveBonusScript"; }
    static void DescribeFields(engine::FieldList<DailyProgressiveBonusScript>& f);

private:
    // Set on the first close, so a second tap during closing does nothing.
    bool closed_ = false;
};

}  // namespace Bonus
