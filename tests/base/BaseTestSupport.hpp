#pragma once
// What the base's test suites share: a manual clock stepped in frames of 1/60 s, the commands the client
// sends, decoded, and the startup bundle's template texts.
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace basetest {

// A template of the startup bundle as the repository holds it.
inline std::string ReadTemplate(const std::string& name) {
    std::ifstream file(std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "startup" / "templates" /
                       (name + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Frames of 1/60 s on the clock until `seconds` have passed.
inline void RunSeconds(engine::ManualClock& clock, double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
    for (int i = 0; i < frames; ++i) {
        clock.Advance(1.0 / 60.0);
        engine::Runtime::RunFrame();
    }
}

// Every command sent while the owner lives.
class SentCommands {
public:
    explicit SentCommands(engine::SceneObject* owner) {
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](const std::string& text) {
                if (auto envelope = JsonHelper::ToObject<ServerCommandView>(text)) {
                    all.push_back(*envelope);
                }
            },
            owner);
    }
    // (family, command) of each, in order.
    std::vector<std::pair<int, int>> Ids() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& command : all) {
            out.emplace_back(static_cast<int>(command.commandFamily), command.command);
        }
        return out;
    }
    // (command, payload) of each, in order.
    std::vector<std::pair<int, std::string>> Payloads() const {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& command : all) {
            out.emplace_back(command.command, command.data);
        }
        return out;
    }
    // Ids() of what came since the last call.
    std::vector<std::pair<int, int>> Take() {
        auto out = Ids();
        all.clear();
        return out;
    }

    std::vector<ServerCommandView> all;
};

}  // namespace basetest
