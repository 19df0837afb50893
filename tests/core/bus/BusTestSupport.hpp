#pragma once
// Event enumerations and a fixture shared by the bus tests.
#include "core/bus/EnumExtensions.hpp"
#include "core/bus/MessengerInternal.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <gtest/gtest.h>

namespace BusTests {

enum class TEST_EVENT { FIRST = 0, SECOND = 1, THIRD = 2 };
CLIENT_EVENT_ENUM(TEST_EVENT, "BusTests.TEST_EVENT", FIRST, SECOND, THIRD)

class Outer {
public:
    enum class INNER { VALUE = 7 };
    CLIENT_EVENT_NESTED_ENUM(INNER, "BusTests.Outer+INNER", VALUE)
};

// Every test leaves the process-wide table as it found it: owners are destroyed by Shutdown and
// owner-less listeners are removed by the test itself.
class BusTest : public testing::Test {
protected:
    void SetUp() override { keysBefore_ = MessengerInternal::eventTable().size(); }
    void TearDown() override {
        engine::Runtime::Shutdown();
        EXPECT_EQ(MessengerInternal::eventTable().size(), keysBefore_) << "a test left listeners behind";
    }

    static void DestroyNow(engine::SceneObject* object) {
        engine::Object::Destroy(object);
        engine::Runtime::RunFrame();
    }

    engine::LogCapture log;

private:
    std::size_t keysBefore_ = 0;
};

}  // namespace BusTests
