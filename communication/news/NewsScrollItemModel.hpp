#pragma once
// One card of the news list: the item and its heights (-1: unknown).
#include "communication/news/NewsItemPreview.hpp"

#include <cstdint>
#include <memory>

struct NewsScrollItemModel {
    std::int32_t newsId = -1;
    std::shared_ptr<NewsItemPreview> newsItemPreview;
    float estimatedSize = -1;
    float lastSize = -1;
};
