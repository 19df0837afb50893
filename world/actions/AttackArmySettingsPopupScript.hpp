#pragma once
// The attack set-up: how many units of each kind go, the hero who leads them, the cooldown before the next
// attack, and the send button. The chosen amounts survive a detour to the heroes list in a file.
#include "core/records/SimpleHeroView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "world/actions/AttackToggleScript.hpp"
#include "world/actions/SelectArmyAmountItemScript.hpp"
#include "world/world/AttackArmySettingsPopupView.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Template;
template <class T>
class FieldList;
}  // namespace engine

class AttackArmySettingsPopupScript : public Popup<Army::AttackArmySettingsPopupView> {
public:
    engine::Ref<AbstractText> headerText;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> backBtn;
    engine::Ref<AttackToggleScript> selectAllToggle;
    engine::Ref<AbstractText> heroNameText;
    engine::Ref<ComponentSpriteScript> heroComponent;
    engine::Ref<SingleActionButton> heroSelectionBtn;
    engine::Ref<SingleActionButton> removeHeroButton;
    engine::Ref<SingleActionButton> sendAttackButton;
    engine::Ref<SingleActionButton> hireUnitsButton;
    engine::Ref<engine::SceneObject> slidersContainer;
    std::shared_ptr<engine::Template> armyAmountSelectionPrefab;
    engine::Ref<AbstractText> timerText;
    engine::Ref<AbstractText> totalArmyQuantityText;
    engine::Ref<AbstractText> totalArmyCarryingText;
    engine::Ref<ComponentSpriteScript> armyCarryingComponent;
    engine::Ref<engine::ui::ScrollRect> scrollrect;
    engine::Ref<engine::SceneObject> emptyListGO;
    // The set-up before this one, whose chosen amounts are reused.
    std::shared_ptr<Army::AttackArmySettingsPopupView> previousView;
    std::vector<engine::Ref<Army::SelectArmyAmountItemScript>> armySelectionScripts;
    bool saveCurrentUnitsAmount = false;
    bool reopenProvinceActions = true;

    void Awake() override;
    void OnDestroy() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<Army::AttackArmySettingsPopupView>& view) override;
    using Popup::ClosePopup;
    // Once: a second close in the same frame would take the next popup.
    void ClosePopup() override;

    void SetTimer(std::int64_t ms);
    void SetHero(const Hero::SimpleHeroView& hero);
    void RemoveHeroResult(bool removed);
    void SetSendAttackAvailable(const Army::AttackArmySettingsPopupView& view);
    void SelectArmyUnits(const std::vector<MailAndReports::ArmyUnitReportView>& units);
    void UpdateTotalAmount(bool fromToggle, const MailAndReports::ArmyUnitReportView* line);
    void OnToggleValueChanged(bool on);
    void GetAvailableHeroes();
    void SetAttackArmyHero(std::int32_t heroId);
    void SendAttack();

    std::string TimerName() const;
    std::string TypeName() const override { return "AttackArmySettingsPopupScript"; }
    static void DescribeFields(engine::FieldList<AttackArmySettingsPopupScript>& f);

private:
    bool closed_ = false;
    void BindButtons();
    void RequestAgain() const;
};
