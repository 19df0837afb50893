/*
 * Lets a test push envelope text through a BufferManager and watch what comes out on the message
 * bus. Envelope builds the text, TypesWithKindsBuffer gives the manager a set of factories in
 * which KindsBuffer serves SHOP, and that buffer turns each command id into a typed publication.
 * BufferTest::SetUp has to run before the factories are taken, because it registers the types they
 * are copied from.
 */
#pragma once
// A buffer that registers one command of every kind, the records it decodes, and a fixture whose bus
// listeners go with its owner object.
#include "core/bus/EnumExtensions.hpp"
#include "core/bus/MessengerInternal.hpp"
#include "core/net/AbstractBuffer.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/net/BufferManager.hpp"
#include "core/net/CommandFamily.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

#include "app/BufferRegistry.hpp"

namespace BufferTests {

enum class TEST_COMMAND {
    // Below zero for the send tests, which expect an error line for such an id; KindsBuffer
    // registers no handler for it.
    GET_PAID_QUESTS_TIMER = -3,
    RECORD = 6000,
    INT_VALUE = 6001,
    LONG_VALUE = 6002,
    BOOL_VALUE = 6003,
    FLOAT_VALUE = 6004,
    TEXT = 6005,
    PLAIN = 6006,
    POPUP = 6007,
    TUTORIAL = 6008,
};
CLIENT_EVENT_ENUM(TEST_COMMAND, "BufferTests.TEST_COMMAND", GET_PAID_QUESTS_TIMER, RECORD, INT_VALUE,
                  LONG_VALUE, BOOL_VALUE, FLOAT_VALUE, TEXT, PLAIN, POPUP, TUTORIAL)

enum class TEST_QUEUE_EVENT { SHOW = 0, START = 1 };
CLIENT_EVENT_ENUM(TEST_QUEUE_EVENT, "BufferTests.TEST_QUEUE_EVENT", SHOW, START)

struct UnitView {
    std::int64_t id = 0;
    std::string name;
    std::int32_t level = 0;
};
BOOST_DESCRIBE_STRUCT(UnitView, (), (id, name, level))

struct QueuedView {
    std::int32_t priority = 0;
};
BOOST_DESCRIBE_STRUCT(QueuedView, (), (priority))

struct OfferView : QueuedView {
    std::string title;
};
BOOST_DESCRIBE_STRUCT(OfferView, (QueuedView), (title))

// Stand-ins for the popup queue's and the tutorial engine's routes.
struct QueueRoute {
    using Base = QueuedView;
    // Base and event together choose the channel: the decoded OfferView goes out as
    // shared_ptr<QueuedView> under SHOW, not under the id of the command that carried it.
    static constexpr TEST_QUEUE_EVENT event = TEST_QUEUE_EVENT::SHOW;
};
struct StartRoute {
    using Base = QueuedView;
    static constexpr TEST_QUEUE_EVENT event = TEST_QUEUE_EVENT::START;
};

// Takes the SHOP family's place.
class KindsBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::SHOP;
    KindsBuffer() : AbstractBuffer(FAMILY) {
        BufferExtension::AddCommand<UnitView>(*this, TEST_COMMAND::RECORD);
        BufferExtension::AddIntCommand(*this, TEST_COMMAND::INT_VALUE);
        BufferExtension::AddLongCommand(*this, TEST_COMMAND::LONG_VALUE);
        BufferExtension::AddBoolCommand(*this, TEST_COMMAND::BOOL_VALUE);
        BufferExtension::AddFloatCommand(*this, TEST_COMMAND::FLOAT_VALUE);
        BufferExtension::AddStringCommand(*this, TEST_COMMAND::TEXT);
        BufferExtension::AddCommand(*this, TEST_COMMAND::PLAIN);
        BufferExtension::AddPopup<OfferView, QueueRoute>(*this, TEST_COMMAND::POPUP);
        BufferExtension::AddTutorial<OfferView, StartRoute>(*this, TEST_COMMAND::TUTORIAL);
    }
};

// The payload travels as a JSON string inside the envelope, so its own quotes get escaped: data
// {"a":1} becomes "data":"{\"a\":1}". Escape also adds the surrounding quotes.
inline std::string Envelope(int family, int command, const std::string& data) {
    return "{\"commandFamily\":" + std::to_string(family) + ",\"command\":" + std::to_string(command) +
           ",\"data\":" + JsonHelper::Escape(data) + "}";
}

class BufferTest : public testing::Test {
protected:
    // debugLog is shared by all tests in the process, so its value is kept here and put back in
    // TearDown.
    void SetUp() override {
        RegisterAllBuffers();
        debugLogBefore_ = BufferExtension::debugLog;
    }
    void TearDown() override {
        BufferExtension::debugLog = debugLogBefore_;
        engine::Runtime::Shutdown();
    }

    // Changes a copy of the registered factories, so the registry keeps its own SHOP entry for
    // other managers.
    static BufferManager::Factories TypesWithKindsBuffer() {
        auto types = BufferManager::RegisteredTypes();
        BufferManager::RegisterBufferType<KindsBuffer>(types);
        return types;
    }

    engine::SceneObject* owner = engine::SceneObject::Create("Listeners");
    engine::LogCapture log;

private:
    bool debugLogBefore_ = false;
};

}  // namespace BufferTests
