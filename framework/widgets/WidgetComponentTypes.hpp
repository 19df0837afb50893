#pragma once
// Registers the reusable widgets under their names for templates. Idempotent; call once at start-up
// before templates are read.
class WidgetComponentTypes {
public:
    static void Register();
};
