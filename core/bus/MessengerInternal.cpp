/*
 * Holds the table's storage and the part of the bus that needs no template: exception texts,
 * warnings and the hook that ties a listener to its owner. The templates in the header decide when
 * one is due and pass signatures as SignatureInfo, whose readable name is built only for a
 * message.
 */
#include "core/bus/MessengerInternal.hpp"

#include "core/bus/MessengerDestroyListener.hpp"
#include "engine/log/Log.hpp"

#include <boost/core/demangle.hpp>

// constinit rejects an initializer that needs run-time code, so static constructors elsewhere can
// already use the table.
constinit MessengerInternal::NoDestroy<ListenerTable> MessengerInternal::table_;

namespace bus_detail {

std::string SignatureName(const char* mangledSignature) {
    std::string name = boost::core::demangle(mangledSignature);
    // the standard library's spelling of its text type says nothing to a reader of the log
    static constexpr std::string_view longString =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    // The search resumes at the replacement, which cannot contain the long spelling, so the loop
    // ends. A listener taking one text comes out as Callback<void (std::string)>.
    for (auto at = name.find(longString); at != std::string::npos; at = name.find(longString, at)) {
        name.replace(at, longString.size(), "std::string");
    }
    return "Callback<" + name + ">";
}

}  // namespace bus_detail

// The action must be "add" or "remove": it is printed as the verb, and anything except "add"
// yields "removed" later in the sentence.
void MessengerInternal::ThrowInconsistent(const char* action, EventId id, const SignatureInfo& current,
                                          const SignatureInfo& given) {
    throw ListenerException(
        fmt::format("Attempting to {0} listener with inconsistent signature for event type {1}. Current "
                    "listeners have type "
                    "{2} and listener being {3} has type {4}",
                    action, KeyRegistry::Text(id), current.name(),
                    std::string_view(action) == "add" ? "added" : "removed", given.name()));
}

void MessengerInternal::ThrowRemoveFromEmpty(EventId id) {
    throw ListenerException(
        fmt::format("Attempting to remove listener with for event type {0} but current listener is null.",
                    KeyRegistry::Text(id)));
}

void MessengerInternal::ThrowInvalidCast(EventKey key, const SignatureInfo& current,
                                         const SignatureInfo& wanted) {
    throw InvalidCastException(fmt::format("Unable to cast the listeners of {0} from {1} to {2}.", key.Text(),
                                           current.name(), wanted.name()));
}

void MessengerInternal::WarnUnknownRemoval(EventKey key) {
    engine::Log::Warning(fmt::format(
        "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.",
        key.Text()));
}

void MessengerInternal::WarnNoListener(EventKey key) {
    engine::Log::Warning(fmt::format("Broadcasting message {0} but no listener found.", key.Text()));
}

void MessengerInternal::WarnEmptyEntry(EventKey key, const SignatureInfo& broadcaster) {
    engine::Log::Warning(fmt::format(
        "Broadcasting message {0} but listeners have a different signature than the broadcaster. Check {1}",
        key.Text(), broadcaster.name()));
}

// The action is stored in a component on the owner, attached on the first call and reused
// afterwards.
void MessengerInternal::AddRemovalAction(engine::SceneObject& owner, std::function<void()> action) {
    MessengerDestroyListener::For(owner).AddOnDestroyAction(std::move(action));
}
