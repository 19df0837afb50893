#pragma once
// A dictionary with a first-in-first-out size limit: adding beyond `size` pushes out the entry of the
// oldest added key and tells the remove handler. A key added twice is queued twice; pushing out its older
// copy keeps the entry, since the newer copy still stands for it.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>

template <class TKey, class TValue>
class LimitedSizeDictionary {
public:
    using RemoveHandler = std::function<void(const TKey&, const TValue&)>;

    explicit LimitedSizeDictionary(int size) : size_(size > 0 ? size : 1) {
        entries_.reserve(size_t(size_) + 1);
    }

    void Add(const TKey& key, TValue value) {
        entries_.insert_or_assign(key, std::move(value));
        if (queue_.size() >= size_t(size_)) {
            const TKey oldest = std::move(queue_.front());
            queue_.pop_front();
            const bool stillQueued =
                oldest == key || std::find(queue_.begin(), queue_.end(), oldest) != queue_.end();
            if (auto it = stillQueued ? entries_.end() : entries_.find(oldest); it != entries_.end()) {
                const TValue removed = std::move(it->second);
                entries_.erase(it);
                if (removeHandler_) {
                    removeHandler_(oldest, removed);
                }
            }
        }
        queue_.push_back(key);
    }

    bool Remove(const TKey& key) {
        if (entries_.erase(key) == 0) {
            return false;
        }
        std::erase(queue_, key);
        return true;
    }

    void AddRemoveHandler(RemoveHandler handler) { removeHandler_ = std::move(handler); }

    const TValue* Find(const TKey& key) const {
        const auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    TValue* Find(const TKey& key) {
        const auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool ContainsKey(const TKey& key) const { return entries_.count(key) != 0; }
    size_t Count() const { return entries_.size(); }
    int size() const { return size_; }
    const std::deque<TKey>& queue() const { return queue_; }
    const std::unordered_map<TKey, TValue>& entries() const { return entries_; }

private:
    int size_;
    std::unordered_map<TKey, TValue> entries_;
    std::deque<TKey> queue_;
    RemoveHandler removeHandler_;
};
