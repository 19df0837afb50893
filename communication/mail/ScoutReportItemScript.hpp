#pragma once
// The scouting report (SCOUTING and ANTI_SCOUTING): the scouting hero, what was found, and buttons on to an
// attack of the object or a scouting of the scout's origin.
#include "communication/mail/ScoutingResultReportView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
class TaskHandle;
}  // namespace engine

namespace MailAndReports {

class ScoutReportItemScript : public engine::Component {
public:
    using ArmyClickAction = std::function<void(const std::string& title, const std::vector<ArmyUnitReportView>& units)>;

    engine::Ref<AbstractText> mainHeaderText;
    engine::Ref<AbstractText> infoClickableHeaderText;
    engine::Ref<AbstractText> timeText;
    // A notice that fades in and out.
    engine::Ref<AbstractText> attackFailText;
    engine::Ref<AbstractText> heroGroupLevelText;
    engine::Ref<AbstractText> heroGroupNameText;
    // Its parent is the hero group.
    engine::Ref<ComponentSpriteScript> heroGroupSpriteComponent;
    // 0 result line, 1 wall durability, 2 army, 3 wood, 4 ore.
    std::vector<engine::Ref<AbstractText>> dataGroupTextComponents;
    engine::Ref<AbstractText> reportDescriptionText;
    engine::Ref<SingleActionButton> attackButton;
    engine::Ref<SingleActionButton> scoutButton;
    engine::Ref<SingleActionButton> armyInfoBtn;
    std::vector<engine::Ref<engine::SceneObject>> infoGroupGOs;
    engine::Ref<SingleActionButton> alterArmyBtn;
    std::shared_ptr<ScoutingResultReportView> currentView;
    ArmyClickAction onArmyClickAction;
    float animTime = 0.5F;
    float enabledDelay = 1.5F;

    void InitItems(const std::shared_ptr<ScoutingResultReportView>& report, ArmyClickAction onArmyClick);
    // Template-bound handlers.
    void OnHeaderInfotextClicked();
    void OnArmyInfoTextClicked();
    // Ignored while a notice shows.
    void ShowInfo(const std::string& value);
    bool noticeRunning() const { return noticeRunning_; }

    std::string TypeName() const override { return "MailAndReports::ScoutReportItemScript"; }
    static void DescribeFields(engine::FieldList<ScoutReportItemScript>& f);

private:
    void ShowEmptyResult();
    void SetData(size_t index, const std::string& text);
    void Attack();
    void ShowArmy();
    engine::Task Notice(std::string value);
    void SetNoticeAlpha(float alpha);

    bool noticeRunning_ = false;
};

}  // namespace MailAndReports
