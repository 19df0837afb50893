#pragma once
// Registers the mail and report window's components with the template loader.
class MailComponentTypes {
public:
    static void Register();
};
