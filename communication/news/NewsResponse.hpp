#pragma once
// The news window's view (GET_NEWS), newest first; also the UPDATE_NEWS reply with only the newer news.
// Priority, type and template come from the server.
#include "communication/news/NewsItemPreview.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <vector>

struct NewsResponse : PopupView {
    std::vector<NewsItemPreview> news;
};
BOOST_DESCRIBE_STRUCT(NewsResponse, (PopupView), (news))
