#pragma once
// Bus events of the news cards: UPDATE_NEWS_SIZE with a news id says that card changed its height.
#include "core/bus/EnumExtensions.hpp"

#include <cstdint>

enum class NewsEvents { UPDATE_NEWS_SIZE = 0 };
CLIENT_EVENT_ENUM(NewsEvents, "NewsEvents", UPDATE_NEWS_SIZE)

class NewsEventsUtil {
public:
    static void UpdateNewsSize(std::int32_t newsId);
};
