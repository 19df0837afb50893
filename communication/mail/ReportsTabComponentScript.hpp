#pragma once
// One row of the mail and report list: icon, description, time, and a background that tells unread, read
// and the row shown apart.
#include "communication/mail/ReportsTabComponentView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Image.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
class Sprite;
}  // namespace engine

namespace MailAndReports {

class MailAndReportsScript;

class ReportsTabComponentScript : public engine::Component {
public:
    using ClickAction = std::function<void(ReportsTabComponentScript*, bool processClick)>;

    engine::Ref<engine::ui::Image> backgroundImg;
    engine::Ref<SingleActionButton> button;
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<AbstractText> descText;
    engine::Ref<AbstractText> timeText;
    std::shared_ptr<ReportsTabComponentView> currentView;
    ClickAction onClickAction;

    // executeOnClick: the window wants this row opened as soon as it shows.
    void InitItems(const std::shared_ptr<ReportsTabComponentView>& tabView, ClickAction onClick,
                   MailAndReportsScript* parentScript, bool executeOnClick);
    void Click(bool processClick);
    void RefreshItemBackground(const std::shared_ptr<engine::Sprite>& sprite);

    std::string TypeName() const override { return "MailAndReports::ReportsTabComponentScript"; }
    static void DescribeFields(engine::FieldList<ReportsTabComponentScript>& f);
};

}  // namespace MailAndReports
