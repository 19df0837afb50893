#pragma once
// Feeds SDL's window, mouse, finger, key and text events into Input each frame.
namespace engine {

class SdlWindowRenderer;

class SdlInputPump {
public:
    // Installs the pump for this window (which must outlive it, or call Uninstall first).
    static void Install(SdlWindowRenderer* window);
    static void Uninstall();
};

}  // namespace engine
