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
#include "framework/tutorial/TutorialBuffer.hpp"
#include "progression/bonus/BonusBuffer.hpp"
#include "progression/quest/QuestBuffer.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "world/world/ScoutBuffer.hpp"
#include "world/world/WarBuffer.hpp"
#include "world/world/WorldBuffer.hpp"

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
    UserBuffer::SetRecord<BaseAnimInfoView>(USER_COMMAND::BASE_ANIMATIONS_INFO);
    UserBuffer::SetRecord<UINotificationView>(USER_COMMAND::NOTIFICATIONS_INFO);
}
