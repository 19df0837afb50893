#pragma once
// Commands of the CHAT family; the ids are also the bus keys of what the server's commands publish.
#include "core/bus/EnumExtensions.hpp"

enum class CHAT_COMMAND {
    UPDATE_CHAT = 15000,              // reply and push for every new line
    MUTE_USER = 15001,
    COMPLAINT = 15002,                // client only
    SEND_MESSAGE = 15003,             // client only; the line comes back as UPDATE_CHAT
    NEW_CONVERSATIONS_COUNT = 15004,  // server push nobody listens to
    GET_CONVERSATION = 15005,
    SEND_CONVERSATION_MESSAGE = 15006,  // client only; comes back as UPDATE_CONVERSATION
    UPDATE_CONVERSATION = 15007,        // server push
};
CLIENT_EVENT_ENUM(CHAT_COMMAND, "CHAT_COMMAND", UPDATE_CHAT, MUTE_USER, COMPLAINT, SEND_MESSAGE,
                  NEW_CONVERSATIONS_COUNT, GET_CONVERSATION, SEND_CONVERSATION_MESSAGE, UPDATE_CONVERSATION)
