#pragma once
// The listeners of one key, shared with the broadcasts running over it. A list that a broadcast is walking
// is never changed: a change copies it and retires the old one, which the last broadcast over it frees. A
// broadcast marks the list busy instead of counting references, so it writes nothing that the next
// broadcast must wait for. Main thread only.
#include "core/bus/Callback.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// The type of a listener; one object per signature, compared by address.
struct SignatureInfo {
    std::string (*name)();
};

namespace bus_detail {
std::string SignatureName(const char* mangledSignature);

template <class Sig>
std::string SignatureNameOf() {
    return SignatureName(typeid(Sig).name());
}
}  // namespace bus_detail

template <class Sig>
inline constexpr SignatureInfo kSignature{&bus_detail::SignatureNameOf<Sig>};

class ListenerListBase {
public:
    ListenerListBase() = default;
    // A copy is a new list: not busy, not retired.
    ListenerListBase(const ListenerListBase&) {}
    ListenerListBase& operator=(const ListenerListBase&) = delete;
    virtual ~ListenerListBase() = default;
    virtual std::size_t Size() const = 0;

    // True while a broadcast walks the list.
    bool busy = false;
    // Replaced in the table while busy; the broadcast that ends last frees it.
    bool retired = false;
};

template <class Sig>
class ListenerList final : public ListenerListBase {
public:
    std::size_t Size() const override { return items.size(); }
    std::vector<Callback<Sig>> items;
};

// A broadcast's hold on a list; empty when there is nobody to call.
template <class Sig>
class ListenerSnapshot {
public:
    ListenerSnapshot() = default;
    explicit ListenerSnapshot(ListenerList<Sig>* list) : list_(list), outer_(list->busy) {
        list->busy = true;
    }
    ListenerSnapshot(ListenerSnapshot&& other) noexcept
        : list_(std::exchange(other.list_, nullptr)), outer_(other.outer_) {}
    ListenerSnapshot(const ListenerSnapshot&) = delete;
    ListenerSnapshot& operator=(const ListenerSnapshot&) = delete;
    ListenerSnapshot& operator=(ListenerSnapshot&&) = delete;
    ~ListenerSnapshot() {
        if (list_) {
            list_->busy = outer_;  // an enclosing broadcast of the same list still walks it
            if (!outer_ && list_->retired) {
                delete list_;
            }
        }
    }

    const Callback<Sig>* begin() const { return list_ ? list_->items.data() : nullptr; }
    const Callback<Sig>* end() const { return list_ ? list_->items.data() + list_->items.size() : nullptr; }
    std::size_t size() const { return list_ ? list_->items.size() : 0; }
    bool empty() const { return size() == 0; }

private:
    ListenerList<Sig>* list_ = nullptr;
    bool outer_ = false;  // the list was already busy when this broadcast began
};

// Gives up the table's ownership of a list: frees it now, or leaves it to the broadcast walking it.
inline void RetireList(ListenerListBase* list) {
    if (!list) {
        return;
    }
    if (list->busy) {
        list->retired = true;
    } else {
        delete list;
    }
}
