#pragma once
// Helpers that every popup shares.
#include "framework/popups/PopupTimer.hpp"
#include "framework/popups/PopupView.hpp"

#include <cstdint>
#include <string>
#include <typeinfo>

class PopupUtils {
public:
    // Brings a view up to date when a popup takes it: marked timer fields lose the time the view waited,
    // and the view's creation time becomes now.
    template <class T>
    static void ConvertTimers(T& view) {
        const std::int64_t now = PopupView::CurrentTimeMillis();
        if constexpr (HasPopupTimers<T>) {
            // static: the description is the same for every view of T
            static const PopupTimerList<T> timers = [] {
                PopupTimerList<T> list;
                T::DescribePopupTimers(list);
                return list;
            }();
            const std::int64_t waited = view.popup_creation_time - now;
            for (const auto& entry : timers.entries()) {
                std::int64_t& value = entry.field(view);
                if (value >= 0 || entry.mark.checkIfNegative) {
                    value += waited;
                }
            }
        }
        view.popup_creation_time = now;
    }

    // The readable full name of a type ("Army::TrainingView").
    static std::string TypeName(const std::type_info& type);
};
