#pragma once
// Registers the map camera under its name for templates. Idempotent; call once at start-up before
// templates are read.
class CameraComponentTypes {
public:
    static void Register();
};
