#pragma once
// The tutorial scripts of the feature tutorials: each kind's template carries one, with that tutorial's
// step-data records. They only check the server's step count before starting; a count that does not match
// the template is logged and closes the tutorial (the server then offers it again), so the popup queue is
// not held by a tutorial that never runs.
#include "engine/templates/FieldList.hpp"
#include "framework/tutorial/Tutorial.hpp"

#include <memory>

namespace Tutorial {

template <TUTOR_TYPE Type>
class FeatureTutorialScript : public Tutorial {
public:
    void InitItems(const std::shared_ptr<SingleTutorialView>& view) override {
        if (!view) {
            return;
        }
        if (!StepCountMatches(*view)) {
            currentView = view;
            CloseTutorial();
            return;
        }
        currentView = view;
        StartTutorial();
    }
    static void DescribeFields(engine::FieldList<FeatureTutorialScript>& f) {
        f.template Inherit<Tutorial>();
    }
};

using AccountLevelUpTutorialScript = FeatureTutorialScript<TUTOR_TYPE::ACCOUNT_LEVEL>;
using WallTutorialScript = FeatureTutorialScript<TUTOR_TYPE::WALL>;
using DailyQuestTutorialScript = FeatureTutorialScript<TUTOR_TYPE::DAILY_QUESTS>;
using VipTutorialScript = FeatureTutorialScript<TUTOR_TYPE::VIP>;
using RankTutorialScript = FeatureTutorialScript<TUTOR_TYPE::RANK>;
using EquipTutorialScript = FeatureTutorialScript<TUTOR_TYPE::EQUIP>;
using ScienceTutorialScript = FeatureTutorialScript<TUTOR_TYPE::SCIENCE>;
using AcademyTutorialScript = FeatureTutorialScript<TUTOR_TYPE::ACADEMY>;

}  // namespace Tutorial
