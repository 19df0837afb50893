#pragma once
// Popup record of kind NEWS: priority and template come from the server. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

struct NewsResponse : PopupView {
    NewsResponse() = default;
};
BOOST_DESCRIBE_STRUCT(NewsResponse, (PopupView), ())
