#include "framework/tutorial/TutorialComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/tutorial/FeatureTutorialScripts.hpp"
#include "framework/tutorial/MainTutorialScript.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/tutorial/TutorialManager.hpp"
#include "framework/tutorial/TutorialParent.hpp"
#include "framework/tutorial/TutorialUIScript.hpp"

void TutorialComponentTypes::Register() {
    using namespace Tutorial;
    engine::ComponentRegistry::Register<TutorialComponent>("Tutorial::TutorialComponent");
    engine::ComponentRegistry::Register<TutorialManager>("Tutorial::TutorialManager");
    engine::ComponentRegistry::Register<TutorialParent>("Tutorial::TutorialParent");
    engine::ComponentRegistry::Register<TutorialUIScript>("Tutorial::TutorialUIScript");
    engine::ComponentRegistry::Register<MainTutorialScript>("Tutorial::MainTutorialScript");
    engine::ComponentRegistry::Register<AccountLevelUpTutorialScript>(
        "Tutorial::AccountLevelUpTutorialScript");
    engine::ComponentRegistry::Register<WallTutorialScript>("Tutorial::WallTutorialScript");
    engine::ComponentRegistry::Register<DailyQuestTutorialScript>("Tutorial::DailyQuestTutorialScript");
    engine::ComponentRegistry::Register<VipTutorialScript>("Tutorial::VipTutorialScript");
    engine::ComponentRegistry::Register<RankTutorialScript>("Tutorial::RankTutorialScript");
    engine::ComponentRegistry::Register<EquipTutorialScript>("Tutorial::EquipTutorialScript");
    engine::ComponentRegistry::Register<ScienceTutorialScript>("Tutorial::ScienceTutorialScript");
    engine::ComponentRegistry::Register<AcademyTutorialScript>("Tutorial::AcademyTutorialScript");
}
