#pragma once
// What choosing a hero in the heroes list does; a value's name is also a deferred action's key.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Hero {

enum class HEROES_LIST_ACTION_TYPE : std::int32_t {
    // Open the hero's info window.
    HERO_INFO = 0,
    // Assign to the offence army, then run the deferred action "SET_ATTACK_ARMY".
    SET_ATTACK_ARMY = 1,
    // Assign to the offence or the defence army, then reopen the army window on it.
    TRAINING_ARMY_OFFENCE = 2,
    TRAINING_ARMY_DEFENCE = 3,
};
BOOST_DESCRIBE_ENUM(HEROES_LIST_ACTION_TYPE, HERO_INFO, SET_ATTACK_ARMY, TRAINING_ARMY_OFFENCE,
                    TRAINING_ARMY_DEFENCE)

}  // namespace Hero
