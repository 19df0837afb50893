/*
 * Keeps the bus's entries in a vector indexed directly by interned key id, where a null signature
 * marks a key that is absent.
 */
#include "core/bus/ListenerTable.hpp"

ListenerEntry& ListenerTable::GetOrAdd(EventId id) {
    // Id 7 on an empty table makes eight entries, seven of them still absent.
    if (id >= entries_.size()) {
        entries_.resize(id + 1);
    }
    ListenerEntry& entry = entries_[id];
    if (!entry.present()) {
        entry.signature = &kNoListeners;
        ++present_;
    }
    return entry;
}

void ListenerTable::Drop(EventId id) {
    ListenerEntry* entry = Find(id);
    if (!entry) {
        return;
    }
    // Saved before the entry is reset, since RetireList needs the pointer last.
    ListenerListBase* list = entry->list;
    *entry = ListenerEntry{};
    --present_;
    RetireList(list);
}

bool ListenerTable::Contains(EventKey key) const {
    return FindConst(key.Find()) != nullptr;
}

std::size_t ListenerTable::ListenerCount(EventKey key) const {
    const ListenerEntry* entry = FindConst(key.Find());
    return entry && entry->list ? entry->list->Size() : 0;
}

std::vector<std::string> ListenerTable::Keys() const {
    std::vector<std::string> keys;
    for (std::size_t id = 0; id < entries_.size(); ++id) {
        if (entries_[id].present()) {
            keys.emplace_back(KeyRegistry::Text(static_cast<EventId>(id)));
        }
    }
    return keys;
}
