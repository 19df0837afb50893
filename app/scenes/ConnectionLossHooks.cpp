/*
 * Fills three service slots of the connection-lost popup with lambdas: two send requests to the
 * server buffers, and one turns the bus's BASE message into a yes or no answer.
 */
#include "app/scenes/ConnectionLossHooks.hpp"

#include "base/base/BaseView.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "base/base/BuildingCommand.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "framework/popups/ConnectionLostPopupScript.hpp"
#include "world/world/WorldBuffer.hpp"

#include <memory>

void InstallConnectionLossHooks() {
    auto& services = ConnectionLostPopupScript::services();
    services.requestBase = [] { BuildingBuffer::GetUserBase(); };
    services.listenBase = [](engine::SceneObject* owner, std::function<void(bool)> onBase) {
        // A null view reaches onBase as false; the listener is registered with owner as its owning
        // object.
        Messenger<std::shared_ptr<BaseView>>::AddListener(
            BUILDING_COMMAND::BASE,
            [onBase = std::move(onBase)](std::shared_ptr<BaseView> base) { onBase(base != nullptr); }, owner);
    };
    services.requestScreenData = [] {
        UserBuffer::GetUserStuff();
        WorldBuffer::IsUserInSandbox();
        UserBuffer::GetUIUserInfo();
    };
}
