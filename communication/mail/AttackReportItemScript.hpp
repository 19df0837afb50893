/*
 * Shows one battle report as two sides under shared header texts, with a list of resource rows.
 * AttackReportItemScript takes the whole report in InitItems and passes each
 * AttackReportObjectItemScript its side's data, a background sprite and the army callback. A side
 * calls that callback only when its button is clicked, with its own name, units and hero.
 */
#pragma once
// The battle report (ATTACK and DEFENCE): both sides with their losses and army, and the resources won or
// lost.
#include "communication/mail/AttackResultReportView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
class Sprite;
class Template;
}  // namespace engine

namespace MailAndReports {

using ArmyInfoAction = std::function<void(const std::string& title, const std::vector<ArmyUnitReportView>& units,
                                          const std::optional<Hero::SimpleHeroView>& hero)>;

// One side of the battle.
class AttackReportObjectItemScript : public engine::Component {
public:
    engine::Ref<AbstractText> objectNameText;
    engine::Ref<AbstractText> loosesAmountText;
    engine::Ref<engine::ui::Image> mainBackgroundImage;
    engine::Ref<ComponentSpriteScript> objectComponent;
    engine::Ref<engine::SceneObject> winnerFrameGO;
    // Shown only for a side that has an armyView; a click passes that army to armyInfoAction.
    engine::Ref<SingleActionButton> button;
    engine::Ref<AbstractText> bottomLoosesDescriptionText;
    // Optional on the template.
    engine::Ref<SingleActionButton> objectInfoBtn;
    // Empty until the first InitItems call.
    std::optional<AttackReportObjectView> currentView;
    // May be empty, which the button's handler checks before calling it.
    ArmyInfoAction armyInfoAction;

    void InitItems(const AttackReportObjectView& view, const std::shared_ptr<engine::Sprite>& mainBGSprite,
                   ArmyInfoAction armyInfo);

    std::string TypeName() const override { return "MailAndReports::AttackReportObjectItemScript"; }
    static void DescribeFields(engine::FieldList<AttackReportObjectItemScript>& f);
};

class AttackReportItemScript : public engine::Component {
public:
    engine::Ref<AttackReportObjectItemScript> leftScript;
    engine::Ref<AttackReportObjectItemScript> rightScript;
    // Each side gets this or defaultBgSprite according to its own isWinner flag.
    std::shared_ptr<engine::Sprite> winnerBgSprite;
    std::shared_ptr<engine::Sprite> defaultBgSprite;
    engine::Ref<engine::SceneObject> vsGO;
    // A row of one resource amount (an AbstractInitItems<StuffView> row).
    std::shared_ptr<engine::Template> stuffPrefab;
    // Cleared when the report brings no resources or there is no stuffPrefab.
    engine::Ref<engine::SceneObject> stuffInfoContainer;
    engine::Ref<AbstractText> mainHeaderText;
    engine::Ref<AbstractText> infoClickableHeaderText;
    engine::Ref<AbstractText> timeText;
    engine::Ref<AbstractText> reportDescriptionText;
    engine::Ref<AbstractText> stuffText;
    // Shared with the caller rather than copied, and null after InitItems was given a null report.
    std::shared_ptr<AttackResultReportView> currentView;

    void InitItems(const std::shared_ptr<AttackResultReportView>& reportView, ArmyInfoAction armyInfo);

    std::string TypeName() const override { return "MailAndReports::AttackReportItemScript"; }
    static void DescribeFields(engine::FieldList<AttackReportItemScript>& f);

private:
    // Needs a non-null currentView; hides both sides and leaves only the header, description and
    // time texts filled.
    void ShowEmptyResult();
};

}  // namespace MailAndReports
