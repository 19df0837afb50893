/*
 * Routes the reply to the feature request into a popup record, while the two static senders pass
 * just the target's object id and need no buffer instance.
 */
#include "world/world/ScoutBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "framework/popups/PopupRoute.hpp"
#include "world/world/ScoutFeatureView.hpp"

ScoutBuffer::ScoutBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddPopup<ScoutFeatureView>(*this, SCOUT_COMMAND::GET_SCOUT_FEATURE_INFO);
}

void ScoutBuffer::GetScoutFeatureInfo(std::int64_t objectId) {
    BufferExtension::Send(FAMILY, SCOUT_COMMAND::GET_SCOUT_FEATURE_INFO, objectId);
}

void ScoutBuffer::ScoutAnObject(std::int64_t objectId) {
    BufferExtension::Send(FAMILY, SCOUT_COMMAND::SCOUT, objectId);
}
