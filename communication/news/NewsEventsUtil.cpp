/*
 * Broadcasts a card's height change with its news id as the payload.
 */
#include "communication/news/NewsEvents.hpp"

#include "core/bus/Messenger.hpp"

void NewsEventsUtil::UpdateNewsSize(std::int32_t newsId) {
    Messenger<std::int32_t>::Broadcast(NewsEvents::UPDATE_NEWS_SIZE, newsId);
}
