#pragma once
// The badge fixture plus every command the client sends with its payload, the HUD's feature requests
// bound to the real buffers, and a clean scene switcher and action cache per test.
#include "app/HudRequests.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "tests/framework/notifications/NotificationsFixture.hpp"

#include <string>
#include <tuple>
#include <vector>

struct SentCommand {
    int family = 0;
    int command = 0;
    std::string data;
    bool operator==(const SentCommand&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SentCommand& c) {
    return out << c.family << "/" << c.command << " '" << c.data << "'";
}

class HudFixture : public NotificationsFixture {
protected:
    void SetUp() override {
        NotificationsFixture::SetUp();
        InstallHudRequests();
        UIButtonsScript::ResetCache();
        SCENE::Reset();
        SceneExtension::Reset();
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](const std::string& text) {
                if (auto envelope = JsonHelper::ToObject<ServerCommandView>(text)) {
                    commands.push_back(
                        {static_cast<int>(envelope->commandFamily), envelope->command, envelope->data});
                }
            },
            engine::SceneObject::Create("CommandListener"));
    }
    void TearDown() override {
        SceneExtension::Reset();
        UIButtonsScript::ResetCache();
        NotificationsFixture::TearDown();
    }

    std::vector<SentCommand> commands;
};
