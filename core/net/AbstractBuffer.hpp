#pragma once
// Base of the command buffers: one per family, holding the handlers of the family's server commands.
#include "core/bus/EnumExtensions.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class AbstractBuffer {
public:
    // Takes the payload text of one received command; the text lives only during the call.
    using CommandHandler = std::function<void(std::string_view data)>;

    explicit AbstractBuffer(COMMAND_FAMILY family) : commandFamily(family) {}
    virtual ~AbstractBuffer() = default;
    AbstractBuffer(const AbstractBuffer&) = delete;
    AbstractBuffer& operator=(const AbstractBuffer&) = delete;

    // A second handler for the same id runs after the first.
    void AddCommand(std::int32_t commandId, CommandHandler handler);
    template <EventEnum C>
    void AddCommand(C command, CommandHandler handler) {
        AddCommand(static_cast<std::int32_t>(command), std::move(handler));
    }

    // Runs the id's handlers in registration order; throws MessengerInternal::BroadcastException for an id
    // nothing was registered under.
    void ExecuteCommand(std::int32_t commandId, std::string_view data);
    bool HasCommand(std::int32_t commandId) const { return eventTable.contains(commandId); }

    const COMMAND_FAMILY commandFamily;
    std::unordered_map<std::int32_t, std::vector<CommandHandler>> eventTable;
};
