#pragma once
// The HERO family's buffer: registers the family's server commands and sends its requests.
//
// To the popup queue: HEROES_LIST, GET_SINGLE_HERO, ROLL_EQUIP, GET_TRAINING_HERO_INFO and
// GET_TRAIN_SELECION_INFO. On the bus under the command's key: GET_FEATURE_INFO
// std::shared_ptr<Hero::ExtendedHeroFeatureView>. The other commands have no reply: the server pushes the
// screen's next view.
#include "base/hero/HeroCommand.hpp"
#include "base/hero/HeroFeaturesView.hpp"
#include "base/hero/HeroesListActionType.hpp"
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>

class HeroBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::HERO;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    HeroBuffer();

    static void GetHeroesList(Hero::HEROES_LIST_ACTION_TYPE actionType);
    // [heroId, tabId].
    static void GetSingleHero(std::int64_t heroId, std::int32_t tabId);
    // The feature requests send [heroId, featureTypeId, featureItemId] of the item.
    static void GetFeatureInfo(const Hero::HeroFeaturesView& featureView);
    static void UpgradeHeroLevel(std::int32_t heroId);
    static void UpgradeFeature(const Hero::HeroFeaturesView& featureView);
    static void RollEquipEquip(const Hero::HeroFeaturesView& featureView);
    static void SetEquipItem(const Hero::HeroFeaturesView& featureView);
    static void GetTrainingHeroInfo();
    static void GetTrainSelectionInfo(std::int32_t cellId);
    // [cellId, heroId].
    static void StartHeroTraining(std::int32_t cellId, std::int32_t heroId);
    static void BuyTrainingSlot();
    static void FinishTrainingInstant(std::int32_t cellId);
    static void DoneHeroTraining(std::int32_t cellId);

private:
    static void SendFeature(HERO_COMMAND command, const Hero::HeroFeaturesView& featureView);
};
