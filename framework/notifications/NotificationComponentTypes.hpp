#pragma once
// Registers the badge manager and the badge components under their names for templates. Idempotent; call
// once at start-up before templates are read.
class NotificationComponentTypes {
public:
    static void Register();
};
