/*
 * Ties the HERO commands to their view types and turns each hero request into a single send. The
 * constructor registers six incoming commands, five as popups and one as a plain command. The
 * senders are static and keep no state; what they pass after the command is the payload, so the
 * order of those arguments is part of the exchange with the server. Results do not come back
 * through return values but through the registered routes.
 */
#include "base/hero/HeroBuffer.hpp"

#include "base/hero/ExtendedHeroFeatureView.hpp"
#include "base/hero/HeroInfoPopupView.hpp"
#include "base/hero/HeroesListPopupView.hpp"
#include "base/hero/SelectEquipItemPopupView.hpp"
#include "base/hero/TrainHeroPopupView.hpp"
#include "base/hero/TrainHeroSelectionPopupView.hpp"
#include "core/net/BufferExtension.hpp"
#include "framework/popups/PopupRoute.hpp"

HeroBuffer::HeroBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddPopup<Hero::HeroesListPopupView>(*this, HERO_COMMAND::HEROES_LIST);
    // The one reply that is not a popup: it goes to listeners, so a screen that is already open
    // can take in the details.
    BufferExtension::AddCommand<Hero::ExtendedHeroFeatureView>(*this, HERO_COMMAND::GET_FEATURE_INFO);
    BufferExtension::AddPopup<Hero::HeroInfoPopupView>(*this, HERO_COMMAND::GET_SINGLE_HERO);
    // The same command serves both ways: RollEquipEquip sends it, and the answer opens the item
    // selection popup.
    BufferExtension::AddPopup<Hero::SelectEquipItemPopupView>(*this, HERO_COMMAND::ROLL_EQUIP);
    BufferExtension::AddPopup<Hero::TrainHeroPopupView>(*this, HERO_COMMAND::GET_TRAINING_HERO_INFO);
    BufferExtension::AddPopup<Hero::TrainHeroSelectionPopupView>(*this,
                                                                 HERO_COMMAND::GET_TRAIN_SELECION_INFO);
}

void HeroBuffer::GetHeroesList(Hero::HEROES_LIST_ACTION_TYPE actionType) {
    BufferExtension::Send(FAMILY, HERO_COMMAND::HEROES_LIST, actionType);
}

void HeroBuffer::GetSingleHero(std::int64_t heroId, std::int32_t tabId) {
    BufferExtension::Send(FAMILY, HERO_COMMAND::GET_SINGLE_HERO, heroId, tabId);
}

// Shared by the four feature requests, which differ only in the command. An item with ids 7, 2 and
// 31 is sent as [7, 2, 31]. ExtendedHeroFeatureView derives from the parameter's type, so a
// received detail view can be passed straight back in.
void HeroBuffer::SendFeature(HERO_COMMAND command, const Hero::HeroFeaturesView& featureView) {
    BufferExtension::Send(FAMILY, command, featureView.heroId, featureView.featureTypeId,
                          featureView.featureItemId);
}

void HeroBuffer::GetFeatureInfo(const Hero::HeroFeaturesView& featureView) {
    SendFeature(HERO_COMMAND::GET_FEATURE_INFO, featureView);
}

// Only the hero is named; the level to reach is not part of the request.
void HeroBuffer::UpgradeHeroLevel(std::int32_t heroId) {
    BufferExtension::Send(FAMILY, HERO_COMMAND::UPGRADE_HERO_LEVEL, heroId);
}

void HeroBuffer::UpgradeFeature(const Hero::HeroFeaturesView& featureView) {
    SendFeature(HERO_COMMAND::UPGRADE_FEATURE, featureView);
}

void HeroBuffer::RollEquipEquip(const Hero::HeroFeaturesView& featureView) {
    SendFeature(HERO_COMMAND::ROLL_EQUIP, featureView);
}

void HeroBuffer::SetEquipItem(const Hero::HeroFeaturesView& featureView) {
    SendFeature(HERO_COMMAND::SET_EQUIP_ITEM, featureView);
}

void HeroBuffer::GetTrainingHeroInfo() {
    BufferExtension::Send(FAMILY, HERO_COMMAND::GET_TRAINING_HERO_INFO);
}

void HeroBuffer::GetTrainSelectionInfo(std::int32_t cellId) {
    BufferExtension::Send(FAMILY, HERO_COMMAND::GET_TRAIN_SELECION_INFO, cellId);
}

// Both ids have the same type, so swapped arguments would compile and send the wrong pair.
void HeroBuffer::StartHeroTraining(std::int32_t cellId, std::int32_t heroId) {
    BufferExtension::Send(FAMILY, HERO_COMMAND::START_HERO_TRAINING, cellId, heroId);
}

// Sends neither a slot nor a price, so the choice of both lies outside this request.
void HeroBuffer::BuyTrainingSlot() {
    BufferExtension::Send(FAMILY, HERO_COMMAND::BUY_TRAINING_SLOT);
}

// As in DoneHeroTraining, the cell alone identifies the training; the hero in it is not sent.
void HeroBuffer::FinishTrainingInstant(std::int32_t cellId) {
    BufferExtension::Send(FAMILY, HERO_COMMAND::FINISH_TRAINING_INSTANT, cellId);
}

void HeroBuffer::DoneHeroTraining(std::int32_t cellId) {
    BufferExtension::Send(FAMILY, HERO_COMMAND::DONE_TRAINING, cellId);
}
