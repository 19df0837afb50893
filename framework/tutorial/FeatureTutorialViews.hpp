#pragma once
// The tutorial records of each kind: they add no field, only the address of the template the server's
// address is expected to name. SHOW_TUTORIAL itself is decoded into SingleTutorialView.
#include "framework/tutorial/SingleTutorialView.hpp"

#include <string>

namespace Tutorial {

template <TUTOR_TYPE Type>
struct PresetTutorialView : SingleTutorialView {
    PresetTutorialView() {
        tutorType = Type;
        tutorialUrl = Url();
    }
    static std::string Url();
};

using AccountLevelUpTutorialView = PresetTutorialView<TUTOR_TYPE::ACCOUNT_LEVEL>;
using WallTutorialView = PresetTutorialView<TUTOR_TYPE::WALL>;
using DailyQuestTutorialView = PresetTutorialView<TUTOR_TYPE::DAILY_QUESTS>;
using VipTutorialView = PresetTutorialView<TUTOR_TYPE::VIP>;
using RankTutorialView = PresetTutorialView<TUTOR_TYPE::RANK>;
using EquipTutorialView = PresetTutorialView<TUTOR_TYPE::EQUIP>;
using ScienceTutorialView = PresetTutorialView<TUTOR_TYPE::SCIENCE>;
using AcademyTutorialView = PresetTutorialView<TUTOR_TYPE::ACADEMY>;

// The template names of the kinds, in the built-in popup bundle.
inline const char* TutorialTemplateName(TUTOR_TYPE type) {
    switch (type) {
        case TUTOR_TYPE::MAIN:
            return "MainTutorial";
        case TUTOR_TYPE::ACCOUNT_LEVEL:
            return "AccountLevelUpTutorial";
        case TUTOR_TYPE::WALL:
            return "WallTutorial";
        case TUTOR_TYPE::DAILY_QUESTS:
            return "DailyQuestTutorial";
        case TUTOR_TYPE::VIP:
            return "VipTutorial";
        case TUTOR_TYPE::RANK:
            return "RankTutorial";
        case TUTOR_TYPE::EQUIP:
            return "EquipTutorial";
        case TUTOR_TYPE::SCIENCE:
            return "ScienceTutorial";
        case TUTOR_TYPE::ACADEMY:
            return "AcademyTutorial";
        case TUTOR_TYPE::UNKNOWN:
            break;
    }
    return "";
}

template <TUTOR_TYPE Type>
std::string PresetTutorialView<Type>::Url() {
    return std::string("ab%localbundle%popup%1#") + TutorialTemplateName(Type);
}

}  // namespace Tutorial

// The main tutorial's record lives outside the namespace, as the server's other records of it do.
struct MainTutorialView : Tutorial::PresetTutorialView<Tutorial::TUTOR_TYPE::MAIN> {};
