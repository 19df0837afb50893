#pragma once
// The building popups' scene (real popup queue, host, templates of assets/popup, countdowns) with the army
// components and the ARMY buffer, so that views arrive the way the server sends them.
#include "base/army/ArmyBuffer.hpp"
#include "base/army/ArmyComponentTypes.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "tests/base/popups/BuildingPopupsFixture.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace ArmyTests {

using BuildingPopupsTest::Sent;

class ArmyWindowsFixture : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    void SetUp() override {
        BuildingPopupsFixture::SetUp();
        ArmyComponentTypes::Register();
        engine::ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
        engine::ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
    }

    // The server sends an ARMY command; the frames that show a popup follow.
    void Receive(ARMY_COMMAND command, const std::string& data) {
        buffer.ExecuteCommand(static_cast<int>(command), data);
        Settle();
    }
    // Requests of the ARMY and HERO families since the last call (statistics left out).
    std::vector<Sent> TakeRequests() {
        std::vector<Sent> requests;
        for (auto& s : TakeSent()) {
            if (s.family == 10 || s.family == 12) {
                requests.push_back(std::move(s));
            }
        }
        return requests;
    }
    static bool Shown(engine::SceneObject* object) {
        return object != nullptr && object->activeInHierarchy();
    }
    template <class C>
    static bool Shown(const engine::Ref<C>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<AbstractText>& text) {
        return text ? text->Text() : "<none>";
    }

    ArmyBuffer buffer;
};

}  // namespace ArmyTests
