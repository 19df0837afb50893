/*
 * Registers, removes and looks up listeners in one table, holding the listeners of a key to a
 * single signature. AddListener and RemoveListener edit a list only through Writable, which hands
 * out a list that no broadcast is walking. BeginBroadcast returns at once when the signature
 * matches and the list has entries; otherwise OnBroadcasting gives the warnings and
 * GetInvocationList checks the signature. The snapshot they return keeps its list busy until it is
 * destroyed, so a listener may add or remove listeners while it is being called.
 */
#pragma once
// The process-wide listener table behind the Messenger front ends. Main thread only.
#include "core/bus/Callback.hpp"
#include "core/bus/EventKey.hpp"
#include "core/bus/ListenerList.hpp"
#include "core/bus/ListenerTable.hpp"
#include "core/bus/MessengerMode.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

// The object whose destruction removes a listener: a scene object, or nullptr for a listener that stays
// until it is removed. A destroyed object binds nothing.
using MessengerOwner = engine::Ref<engine::SceneObject>;

class MessengerInternal {
public:
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // A broadcast whose signature is not the one its key's listeners were registered with.
    class InvalidCastException : public std::bad_cast {
    public:
        explicit InvalidCastException(std::string message) : message_(std::move(message)) {}
        const char* what() const noexcept override { return message_.c_str(); }

    private:
        // std::bad_cast takes no text of its own, so it is stored here; the pointer from what()
        // lives as long as the exception.
        std::string message_;
    };

    // A variable, not a constant: a change applies to every later broadcast that names no mode.
    static inline MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

    static ListenerTable& eventTable() { return table_.value; }

    template <class Sig>
    static void AddListener(EventKey key, Callback<Sig> listener, MessengerOwner owner);
    // Removes the last occurrence of the listener.
    template <class Sig>
    static void RemoveListener(EventKey key, const Callback<Sig>& listener);
    // The warnings before a broadcast; true when the key has listeners to call.
    static bool OnBroadcasting(EventKey key, MessengerMode mode, const SignatureInfo& broadcaster);
    // The key's listeners as they are now; throws InvalidCastException when they have another signature.
    template <class Sig>
    static ListenerSnapshot<Sig> GetInvocationList(EventKey key);
    // OnBroadcasting and GetInvocationList in one: the listeners a broadcast calls (none after a warning).
    template <class Sig>
    [[gnu::always_inline]] inline static ListenerSnapshot<Sig> BeginBroadcast(EventKey key,
                                                                              MessengerMode mode);

private:
    // Constant-initialized and never destroyed: owners may be destroyed while the process exits.
    template <class T>
    union NoDestroy {
        constexpr NoDestroy() : value() {}
        // A union does not destroy its members by itself, so this empty body is what keeps the
        // table alive through process exit.
        ~NoDestroy() {}
        T value;
    };
    static constinit NoDestroy<ListenerTable> table_;

    template <class Sig>
    static ListenerList<Sig>& Writable(ListenerEntry& entry);
    template <class Sig>
    [[gnu::cold]] static ListenerSnapshot<Sig> BeginUnusualBroadcast(EventKey key, MessengerMode mode);

    [[noreturn]] static void ThrowInconsistent(const char* action, EventId id, const SignatureInfo& current,
                                               const SignatureInfo& given);
    [[noreturn]] static void ThrowRemoveFromEmpty(EventId id);
    [[noreturn]] static void ThrowInvalidCast(EventKey key, const SignatureInfo& current,
                                              const SignatureInfo& wanted);
    static void WarnUnknownRemoval(EventKey key);
    static void WarnNoListener(EventKey key);
    static void WarnEmptyEntry(EventKey key, const SignatureInfo& broadcaster);
    static void AddRemovalAction(engine::SceneObject& owner, std::function<void()> action);
};

// Returns a list of type Sig that may be edited at once. The caller must first rule out listeners
// of another signature, because on a mismatch the old list is given up, not converted.
template <class Sig>
ListenerList<Sig>& MessengerInternal::Writable(ListenerEntry& entry) {
    // A new entry carries kNoListeners and a null list, so it comes through here too. List and
    // signature are set together, which is why a matching signature may be taken to mean a
    // non-null list, below and in BeginBroadcast.
    if (entry.signature != &kSignature<Sig>) {
        RetireList(entry.list);
        entry.list = new ListenerList<Sig>();
        entry.signature = &kSignature<Sig>;
    } else if (entry.list->busy) {
        // a broadcast is walking the current list: it keeps that one
        auto* copy = new ListenerList<Sig>(*static_cast<ListenerList<Sig>*>(entry.list));
        // The busy list is only marked retired here. If A adds C during a broadcast to A and B,
        // that broadcast still calls just A and B, and the next one calls all three.
        RetireList(entry.list);
        entry.list = copy;
    }
    return *static_cast<ListenerList<Sig>*>(entry.list);
}

template <class Sig>
void MessengerInternal::AddListener(EventKey key, Callback<Sig> listener, MessengerOwner owner) {
    // Returning before Intern and GetOrAdd keeps an empty callback from leaving an entry without
    // listeners in the table.
    if (!listener) {
        return;
    }
    const EventId id = key.Intern();
    // This reference points into the table's vector, so no other key may be added before its last
    // use.
    ListenerEntry& entry = eventTable().GetOrAdd(id);
    // Only a list with listeners fixes the signature; an empty entry may take a new one in
    // Writable.
    if (entry.list && entry.list->Size() > 0 && entry.signature != &kSignature<Sig>) {
        ThrowInconsistent("add", id, *entry.signature, kSignature<Sig>);
    }
    // Copied, not moved: the removal action below needs the listener as well.
    Writable<Sig>(entry).items.push_back(listener);
    if (engine::SceneObject* object = owner.Get()) {
        // The action finds the listener again by id and equality. If it was already removed by
        // hand and no equal one remains, the action changes nothing, and warns if the key is gone.
        AddRemovalAction(*object, [id, listener = std::move(listener)] {
            RemoveListener<Sig>(EventKey::FromId(id), listener);
        });
    }
}

template <class Sig>
void MessengerInternal::RemoveListener(EventKey key, const Callback<Sig>& listener) {
    const EventKey resolved = key.Resolved();
    const EventId id = resolved.Find();
    ListenerEntry* entry = eventTable().Find(id);
    if (!entry) {
        WarnUnknownRemoval(resolved);
        return;
    }
    // An unknown key only warns, but a known key without listeners throws.
    if (!entry->list || entry->list->Size() == 0) {
        ThrowRemoveFromEmpty(id);
    }
    // Must precede the static_cast below, which does not check the type.
    if (entry->signature != &kSignature<Sig>) {
        ThrowInconsistent("remove", id, *entry->signature, kSignature<Sig>);
    }
    const auto& items = static_cast<ListenerList<Sig>*>(entry->list)->items;
    // The index is one past the match, leaving 0 to mean not found. Removing A from [A, B, A]
    // stops at 3 and erases element 2.
    std::size_t index = items.size();
    while (index > 0 && !(items[index - 1] == listener)) {
        --index;
    }
    if (index == 0) {
        return;
    }
    // Called only after a match, so a failed search copies nothing. The index still fits, since a
    // copy keeps the order.
    auto& list = Writable<Sig>(*entry);
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(index - 1));
    // Drop resets the entry and retires the list, so neither may be used afterwards.
    if (list.items.empty()) {
        eventTable().Drop(id);
    }
}

inline bool MessengerInternal::OnBroadcasting(EventKey key, MessengerMode mode,
                                              const SignatureInfo& broadcaster) {
    ListenerEntry* entry = eventTable().Find(key.Find());
    if (!entry) {
        if (mode == MessengerMode::REQUIRE_LISTENER) {
            WarnNoListener(key);
        }
        return false;
    }
    if (!entry->list || entry->list->Size() == 0) {
        // Unlike the warning for an unknown key, this one ignores the mode.
        WarnEmptyEntry(key, broadcaster);
        return false;
    }
    return true;
}

template <class Sig>
ListenerSnapshot<Sig> MessengerInternal::GetInvocationList(EventKey key) {
    ListenerEntry* entry = eventTable().Find(key.Find());
    // Tested before the signature, so that an entry without a list gives an empty snapshot and not
    // an exception.
    if (!entry || !entry->list) {
        return {};
    }
    if (entry->signature != &kSignature<Sig>) {
        ThrowInvalidCast(key, *entry->signature, kSignature<Sig>);
    }
    return ListenerSnapshot<Sig>(static_cast<ListenerList<Sig>*>(entry->list));
}

template <class Sig>
ListenerSnapshot<Sig> MessengerInternal::BeginBroadcast(EventKey key, MessengerMode mode) {
    const EventKey resolved = key.Resolved();
    if (ListenerEntry* entry = eventTable().Find(resolved.Find());
        entry && entry->signature == &kSignature<Sig>) [[likely]] {
        auto* list = static_cast<ListenerList<Sig>*>(entry->list);
        if (!list->items.empty()) [[likely]] {
            return ListenerSnapshot<Sig>(list);
        }
    }
    return BeginUnusualBroadcast<Sig>(resolved, mode);
}

template <class Sig>
ListenerSnapshot<Sig> MessengerInternal::BeginUnusualBroadcast(EventKey key, MessengerMode mode) {
    // Listeners of another signature pass this test, and GetInvocationList then throws.
    if (!OnBroadcasting(key, mode, kSignature<Sig>)) {
        return {};
    }
    return GetInvocationList<Sig>(key);
}
