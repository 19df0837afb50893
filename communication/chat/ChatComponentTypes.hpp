#pragma once
// Registers the chat window's and the conversation list's components with the template loader.
class ChatComponentTypes {
public:
    static void Register();
};
