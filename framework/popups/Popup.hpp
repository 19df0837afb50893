#pragma once
// A popup script for views of exactly T (a record derived from PopupView):
//
//     class ShopPopupScript : public Popup<Shop::ShopView> {
//     public:
//         using Popup::InitItems;
//         void InitItems(const std::shared_ptr<Shop::ShopView>& view) override { currentView = view; ... }
//     };
//
// A view of another class, even one derived from T, is refused with a log line and the popup closes.
#include "engine/log/Log.hpp"
#include "framework/popups/AbstractPopup.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupUtils.hpp"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

template <class T>
class Popup : public AbstractPopup {
    static_assert(std::is_base_of_v<PopupView, T>, "a popup shows a PopupView record");

public:
    std::shared_ptr<T> currentView;

    void InitItems(const std::shared_ptr<PopupView>& view) override {
        if (view) {
            const PopupView& given = *view;
            if (typeid(given) == typeid(T)) {
                auto typed = std::static_pointer_cast<T>(view);
                PopupUtils::ConvertTimers(*typed);
                InitItems(typed);
                return;
            }
        }
        engine::Log::Error("Wrong view type!!! \nneed: " + PopupUtils::TypeName(typeid(T)) + "\nfound: " +
                           (view ? PopupUtils::TypeName(typeid(*view.get())) : std::string("none")));
        ClosePopup();
    }
    void OnBackButton() override { ClosePopup(); }
    // Fills the popup's widgets from the view and sets currentView.
    virtual void InitItems(const std::shared_ptr<T>& view) = 0;
    // Runs the action (when given), then closes.
    virtual void ClosePopup(std::function<void()> action) {
        if (action) {
            action();
        }
        ClosePopup();
    }
    virtual void ClosePopup() {
        if (PopupManager::Instance != nullptr) {
            PopupManager::Instance->DestroyPopup();
        }
    }
};
