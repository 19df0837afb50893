/*
 * Fills two lookup structures at start-up: BufferManager learns the buffer types, and UserBuffer
 * learns which view type serves each USER command listed here. The view bindings are made here, in
 * the app layer, because this code can include both core and the popup, notification and base
 * views, so core needs no include of them. ClientApp::Start runs it before it asks for the load
 * scene, whose Managers object adds the Connection.
 */
#include "app/BufferRegistry.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "base/base/BaseAnimInfoView.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "base/hero/HeroBuffer.hpp"
#include "base/science/ScienceBuffer.hpp"
#include "communication/chat/ChatBuffer.hpp"
#include "communication/mail/ReportBuffer.hpp"
#include "communication/support/SupportBuffer.hpp"
#include "core/net/BufferManager.hpp"
#include "core/net/ItemBuffer.hpp"
#include "core/net/LoginBuffer.hpp"
#include "core/state/UserBuffer.hpp"
#include "framework/notifications/UINotificationView.hpp"
#include "framework/popups/PopupRoute.hpp"
#include "framework/popups/StaticPopupView.hpp"
#include "framework/popups/records/AccountLevelUpPopupView.hpp"
#include "framework/popups/records/BindSocialOfferView.hpp"
#include "framework/popups/records/RankPopupView.hpp"
#include "framework/popups/records/RateAppPopupView.hpp"
#include "framework/popups/records/SettingsView.hpp"
#include "framework/popups/records/UserProfileView.hpp"
#include "framework/popups/records/VipInfoPopupView.hpp"
#include "framework/tutorial/TutorialBuffer.hpp"
#include "progression/bonus/BonusBuffer.hpp"
#include "progression/quest/QuestBuffer.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "world/world/ScoutBuffer.hpp"
#include "world/world/WarBuffer.hpp"
#include "world/world/WorldBuffer.hpp"

// The type is passed as a template argument, so no buffer object is made here. A new buffer class
// needs its own line in this list as well as its include.
void RegisterAllBuffers() {
    BufferManager::RegisterBufferType<LoginBuffer>();
    BufferManager::RegisterBufferType<UserBuffer>();
    BufferManager::RegisterBufferType<BuildingBuffer>();
    BufferManager::RegisterBufferType<SupportBuffer>();
    BufferManager::RegisterBufferType<ItemBuffer>();
    BufferManager::RegisterBufferType<QuestBuffer>();
    BufferManager::RegisterBufferType<ShopBuffer>();
    BufferManager::RegisterBufferType<WorldBuffer>();
    BufferManager::RegisterBufferType<ScoutBuffer>();
    BufferManager::RegisterBufferType<WarBuffer>();
    BufferManager::RegisterBufferType<HeroBuffer>();
    BufferManager::RegisterBufferType<ReportBuffer>();
    BufferManager::RegisterBufferType<ArmyBuffer>();
    BufferManager::RegisterBufferType<ScienceBuffer>();
    BufferManager::RegisterBufferType<BonusBuffer>();
    BufferManager::RegisterBufferType<ChatBuffer>();
    BufferManager::RegisterBufferType<TutorialBuffer>();
    // USER commands whose records live above core
    StaticPopupView::RegisterCommand();
    // SetRecord and SetPopup both tie a view type to one USER command. These two views are bound
    // as plain records, while the ones below are bound as popups.
    UserBuffer::SetRecord<BaseAnimInfoView>(USER_COMMAND::BASE_ANIMATIONS_INFO);
    UserBuffer::SetRecord<UINotificationView>(USER_COMMAND::NOTIFICATIONS_INFO);
    // To move a popup to another command, change only the command argument; the view type in the
    // angle brackets names the class bound to it.
    UserBuffer::SetPopup<Profile::UserProfileView>(USER_COMMAND::GET_USER_PROFILE);
    UserBuffer::SetPopup<VIP::VipInfoPopupView>(USER_COMMAND::GET_VIP_INFO);
    UserBuffer::SetPopup<Account::AccountLevelUpPopupView>(USER_COMMAND::GET_LEVELUP_REWARD_INFO);
    UserBuffer::SetPopup<Rank::RankPopupView>(USER_COMMAND::GET_RANK_VIEW);
    UserBuffer::SetPopup<RateApp::RateAppPopupView>(USER_COMMAND::RATE_APP_POPUP);
    UserBuffer::SetPopup<Settings::SettingsView>(USER_COMMAND::SETTINGS);
    UserBuffer::SetPopup<BindSocialOfferView>(USER_COMMAND::BIND_OFFER);
}
