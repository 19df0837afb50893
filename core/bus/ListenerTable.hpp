#pragma once
// The bus's table: the listeners of each key, indexed by the key's interned id.
#include "core/bus/EventKey.hpp"
#include "core/bus/ListenerList.hpp"

#include <cstddef>
#include <string>
#include <vector>

// The signature of an entry that holds no list.
inline constexpr SignatureInfo kNoListeners{+[] { return std::string("none"); }};

// Sixteen bytes: the table is indexed on every broadcast.
struct ListenerEntry {
    const SignatureInfo* signature = nullptr;  // null while the key is not in the table
    ListenerListBase* list = nullptr;          // the table's reference; none for an empty entry

    bool present() const { return signature != nullptr; }
};

class ListenerTable {
public:
    constexpr ListenerTable() = default;
    ListenerTable(const ListenerTable&) = delete;
    ListenerTable& operator=(const ListenerTable&) = delete;

    ListenerEntry* Find(EventId id) {
        return id < entries_.size() && entries_[id].present() ? &entries_[id] : nullptr;
    }
    ListenerEntry& GetOrAdd(EventId id);
    // Removes the key; running broadcasts keep their own reference to its list.
    void Drop(EventId id);

    bool Contains(EventKey key) const;
    std::size_t ListenerCount(EventKey key) const;
    // Number of keys in the table.
    std::size_t size() const { return present_; }
    std::vector<std::string> Keys() const;

private:
    const ListenerEntry* FindConst(EventId id) const {
        return id < entries_.size() && entries_[id].present() ? &entries_[id] : nullptr;
    }

    std::vector<ListenerEntry> entries_;
    std::size_t present_ = 0;
};
