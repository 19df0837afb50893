/*
 * Feeds notification counts to a manager and records what comes out: the events it raises, the
 * sounds it plays and the commands it sends. A test creates the manager first, because Receive
 * broadcasts straight to whoever is listening at that moment. Recorder collects the raised counts,
 * Sounds reads the silent backend's play list, and sent fills from the message listener.
 */
#pragma once
// The sound player over the silent backend, a badge manager on a HUD object with its clip, the USER
// commands the client sends, and helpers that hand the manager a view the way the USER buffer publishes it.
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/runtime/Runtime.hpp"
#include "framework/notifications/UINotificationView.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "tests/framework/sound/SoundFixture.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using Counts = std::vector<std::pair<NOTIFICATION_TYPE, std::int32_t>>;

inline std::shared_ptr<UINotificationView> View(const Counts& counts) {
    auto view = std::make_shared<UINotificationView>();
    // Makes the list present even when counts is empty, which differs from a view whose list is
    // absent.
    view->notifications.emplace();
    for (const auto& [key, value] : counts) {
        view->notifications->push_back({key, value});
    }
    return view;
}

class NotificationsFixture : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](const std::string& text) {
                // Text that does not parse as a command envelope is skipped and leaves no entry in
                // sent.
                if (auto envelope = JsonHelper::ToObject<ServerCommandView>(text)) {
                    sent.emplace_back(static_cast<int>(envelope->commandFamily), envelope->command);
                }
            },
            engine::SceneObject::Create("Listeners"));
    }
    void TearDown() override {
        // Registrations are static, so those a test makes would otherwise carry over into the next
        // one.
        UserBuffer::ClearRegistrations();
        SoundFixture::TearDown();
    }

    UINotificationsManager* CreateManager(const char* name = "HUD") {
        auto* manager = engine::SceneObject::Create(name)->AddComponent<UINotificationsManager>();
        // The clip is assigned after the component is added, so a manager in these tests has it
        // before the first view.
        manager->notificationSound = MakeClip("notification", 0.1);
        return manager;
    }
    static void Receive(const std::shared_ptr<UINotificationView>& view) {
        Messenger<std::shared_ptr<UINotificationView>>::Broadcast(USER_COMMAND::NOTIFICATIONS_INFO, view);
    }
    static void Receive(const Counts& counts) { Receive(View(counts)); }

    size_t Sounds(const char* clip = "notification") const {
        return size_t(std::count_if(silent->played().begin(), silent->played().end(),
                                    [clip](const engine::PlayedSound& s) { return s.clip == clip; }));
    }

    // Every count each kind's event raised, in order.
    struct Recorder {
        std::vector<std::pair<NOTIFICATION_TYPE, std::int32_t>> raised;
        // Attaches only to events that exist now, so an inert manager with none records nothing.
        // The handlers keep a pointer to this recorder, which must outlive any later raise.
        void Attach(UINotificationsManager& manager) {
            for (auto& [type, event] : manager.events) {
                event->Add([this, type = type](std::int32_t count) { raised.emplace_back(type, count); });
            }
        }
    };

    std::vector<std::pair<int, int>> sent;
};
