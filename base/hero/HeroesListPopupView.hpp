#pragma once
// The heroes list (HEROES_LIST).
#include "base/hero/HeroView.hpp"
#include "base/hero/HeroesListActionType.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace Hero {

struct HeroesListPopupView : PopupView {
    // In the order shown.
    std::vector<HeroView> heroes;
    std::int32_t maxHeroesAmount = 0;
    // Echo of the request.
    HEROES_LIST_ACTION_TYPE actionType = HEROES_LIST_ACTION_TYPE::HERO_INFO;

    HeroesListPopupView() : PopupView(POPUP_TYPE::HEROES_LIST) {}
};
BOOST_DESCRIBE_STRUCT(HeroesListPopupView, (PopupView), (heroes, maxHeroesAmount, actionType))

}  // namespace Hero
