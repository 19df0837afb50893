#pragma once
// Marks 64-bit fields of a popup record that hold a remaining time in milliseconds, so that the time a
// view waited in the queue comes off when a popup takes it (PopupUtils::ConvertTimers):
//
//     struct OfferPopupView : PopupView {
//         std::int64_t timeLeft = 0;
//         static void DescribePopupTimers(PopupTimerList<OfferPopupView>& t) {
//             t.Field(&OfferPopupView::timeLeft, PopupTimer{.checkIfNegative = false});
//         }
//     };
#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

// With checkIfNegative false, negative values (no timer) are left alone.
struct PopupTimer {
    bool checkIfNegative = false;
};

template <class T>
class PopupTimerList {
public:
    struct Entry {
        std::function<std::int64_t&(T&)> field;
        PopupTimer mark;
    };

    template <class Owner>
    requires std::derived_from<T, Owner> PopupTimerList& Field(std::int64_t Owner::*member,
                                                               PopupTimer mark = {}) {
        entries_.push_back({[member](T& view) -> std::int64_t& { return view.*member; }, mark});
        return *this;
    }

    // The marks a base record describes in its own DescribePopupTimers.
    template <class Base>
    requires std::derived_from<T, Base> PopupTimerList& Inherit() {
        PopupTimerList<Base> base;
        Base::DescribePopupTimers(base);
        for (auto& entry : base.entries()) {
            entries_.push_back({[f = entry.field](T& view) -> std::int64_t& { return f(view); }, entry.mark});
        }
        return *this;
    }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

template <class T>
concept HasPopupTimers = requires(PopupTimerList<T>& list) {
    T::DescribePopupTimers(list);
};
