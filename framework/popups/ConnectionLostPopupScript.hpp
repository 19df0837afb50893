#pragma once
// The connection-lost popup, shown in the host's connection-lost slot over everything. Its reconnect button
// starts a new connection; after the new login it asks for the base and, once a base arrives, for the data
// the screens need, then closes. The base requests belong to the feature layers, which the client installs
// in `services` at start-up; without them the popup stays until the next scene replaces it.
#include "engine/runtime/Object.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/ConnectionLostView.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <memory>

namespace engine {
template <class T>
class FieldList;
}

class ConnectionLostPopupScript : public Popup<ConnectionLostView> {
public:
    struct Services {
        // Asks the server for the player's base (BuildingBuffer::GetUserBase).
        std::function<void()> requestBase;
        // Listens, with owner, to the base view; the callback gets whether a base (not none) arrived.
        std::function<void(engine::SceneObject* owner, std::function<void(bool)> onBase)> listenBase;
        // The player's stuff, the sandbox state and the HUD data.
        std::function<void()> requestScreenData;
    };
    static Services& services();

    engine::Ref<SingleActionButton> closeButton;
    engine::Ref<SingleActionButton> reconnectButton;

    void Awake() override;
    void Update() override;

    using Popup::ClosePopup;
    using Popup::InitItems;
    void InitItems(const std::shared_ptr<ConnectionLostView>& view) override;
    void ClosePopup() override;
    // Quitting and reconnecting are the only ways out.
    void OnBackButton() override {}

    void OnLoginSuccess();
    void OnBase(bool hasBase);

    std::string TypeName() const override { return "ConnectionLostPopupScript"; }
    static void DescribeFields(engine::FieldList<ConnectionLostPopupScript>& f);
};
