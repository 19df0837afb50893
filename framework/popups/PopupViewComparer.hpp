#pragma once
// The popup queue's order: higher priority first, among equal priorities the newer view first.
#include "framework/popups/PopupView.hpp"

#include <memory>

class PopupViewComparer {
public:
    // Whether a goes before b.
    bool operator()(const PopupView& a, const PopupView& b) const {
        if (a.priority != b.priority) {
            return a.priority > b.priority;
        }
        return a.popup_creation_time > b.popup_creation_time;
    }
    bool operator()(const std::shared_ptr<PopupView>& a, const std::shared_ptr<PopupView>& b) const {
        return (*this)(*a, *b);
    }
};
