#pragma once
// A list with a soft limit: when an Add finds it full, the oldest item goes to the remove handler first.
// The list itself never drops anything, so without a handler it grows past the limit.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <class T>
class LimitedList {
public:
    using RemoveHandler = std::function<void(const T& item)>;

    explicit LimitedList(int limit) : size(limit) {
        items_.reserve(static_cast<std::size_t>(std::max(limit, 0)));
    }

    // The limit given at construction.
    int size;
    RemoveHandler removeHandler;

    void Add(T item) {
        // the handler may remove the item it is given, so it gets a copy
        if (removeHandler && !items_.empty() && Count() >= static_cast<std::size_t>(std::max(size, 0))) {
            T first = items_.front();
            removeHandler(first);
        }
        items_.push_back(std::move(item));
    }

    // Removes the first equal item.
    bool Remove(const T& item) requires std::equality_comparable<T> {
        const auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) {
            return false;
        }
        items_.erase(it);
        return true;
    }

    // Removes every item the predicate accepts; gives how many went.
    template <class Predicate>
    std::size_t RemoveAll(Predicate&& predicate) {
        return std::erase_if(items_, std::forward<Predicate>(predicate));
    }

    void AddRemoveHandler(RemoveHandler handler) { removeHandler = std::move(handler); }

    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](std::size_t index) const { return items_[index]; }
    T& operator[](std::size_t index) { return items_[index]; }
    const T& front() const { return items_.front(); }
    const T& back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    const std::vector<T>& items() const { return items_; }

private:
    std::vector<T> items_;
};
