#pragma once
// A fixture for one command family: the buffer under test, the envelopes it sends, the popups it queues,
// and bus listeners owned by an object that goes at tear-down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupView.hpp"

namespace FamilyTests {

template <class Buffer>
class FamilyTest : public testing::Test {
protected:
    void SetUp() override {
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE, [this](const std::string& text) { sent.push_back(text); }, owner);
        Messenger<std::shared_ptr<PopupView>>::AddListener(
            POPUP_EVENT::ADD_POPUP_TO_QUEUE,
            [this](const std::shared_ptr<PopupView>& view) { queued.push_back(view); }, owner);
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    // Everything the command publishes under its own key, in order.
    template <class T, class C>
    std::shared_ptr<std::vector<T>> Listen(C command) {
        auto seen = std::make_shared<std::vector<T>>();
        Messenger<T>::AddListener(
            command, [seen](const T& value) { seen->push_back(value); }, owner);
        return seen;
    }

    template <class C>
    void Receive(C command, const std::string& data) {
        buffer.ExecuteCommand(static_cast<std::int32_t>(command), data);
    }

    // The one popup queued so far, as its record type.
    template <class T>
    std::shared_ptr<T> QueuedPopup() {
        EXPECT_EQ(queued.size(), 1u);
        if (queued.size() != 1) {
            return nullptr;
        }
        auto view = std::dynamic_pointer_cast<T>(queued.front());
        EXPECT_NE(view, nullptr) << "queued a view of another type";
        return view;
    }

    // The envelope of the one request sent so far.
    ServerCommandView SentEnvelope() {
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty()) {
            return {};
        }
        auto envelope = JsonHelper::ToObject<ServerCommandView>(sent.back());
        return envelope ? *envelope : ServerCommandView{};
    }

    engine::SceneObject* owner = engine::SceneObject::Create("Listeners");
    engine::LogCapture log;
    Buffer buffer;
    std::vector<std::string> sent;
    std::vector<std::shared_ptr<PopupView>> queued;
};

}  // namespace FamilyTests
