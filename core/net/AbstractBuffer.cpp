/*
 * Keeps the handlers of each command id and passes a received payload to them, treating an id
 * without an entry as an error.
 */
#include "core/net/AbstractBuffer.hpp"

#include "core/bus/MessengerInternal.hpp"

#include <fmt/format.h>

void AbstractBuffer::AddCommand(std::int32_t commandId, CommandHandler handler) {
    eventTable[commandId].push_back(std::move(handler));
}

void AbstractBuffer::ExecuteCommand(std::int32_t commandId, std::string_view data) {
    // Uses find because operator[] would insert an empty entry, after which HasCommand would
    // report the id.
    const auto it = eventTable.find(commandId);
    if (it == eventTable.end()) {
        throw MessengerInternal::BroadcastException(
            fmt::format("Fail COMMAND_FAMILY {0}!!! Broadcasting message {1} but no listener found.",
                        static_cast<int>(commandFamily), commandId));
    }
    for (const auto& handler : it->second) {
        handler(data);
    }
}
