/*
 * Checks how enumeration values become bus keys. GetEvent joins the enumeration's registered full
 * name and the value's name with an underscore, GetName gives the value's name alone, and
 * GetEventId must give the id that KeyRegistry holds for the same text. Values without a name take
 * their decimal number instead.
 */
#include "core/bus/EnumExtensions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/bus/KeyRegistry.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "tests/core/bus/BusTestSupport.hpp"

namespace {

// The values leave a gap that includes -1, which the tests use as a negative value without a name.
enum class LOCAL_EVENT { A = -3, B = 5000 };
CLIENT_EVENT_ENUM(LOCAL_EVENT, "LOCAL_EVENT", A, B)

// Values far apart use the sparse lookup.
enum class SPARSE_EVENT { LOW = -100000, HIGH = 100000 };
CLIENT_EVENT_ENUM(SPARSE_EVENT, "SPARSE_EVENT", LOW, HIGH)

struct KeyCase {
    // Holds the result of GetEvent, or of GetName in the last two rows.
    std::string actual;
    std::string expected;
};

TEST(EnumExtensionsTest, EventKeyIsFullTypeNameAndValueName) {
    const KeyCase cases[] = {
        {EnumExtensions::GetEvent(CONNECTION_EVENT::SEND_MESSAGE), "CONNECTION_EVENT_SEND_MESSAGE"},
        {EnumExtensions::GetEvent(BusTests::TEST_EVENT::SECOND), "BusTests.TEST_EVENT_SECOND"},
        {EnumExtensions::GetEvent(BusTests::Outer::INNER::VALUE), "BusTests.Outer+INNER_VALUE"},
        {EnumExtensions::GetEvent(LOCAL_EVENT::A), "LOCAL_EVENT_A"},
        {EnumExtensions::GetEvent(SPARSE_EVENT::HIGH), "SPARSE_EVENT_HIGH"},
        // values without a name: their decimal number
        {EnumExtensions::GetEvent(static_cast<CONNECTION_EVENT>(42)), "CONNECTION_EVENT_42"},
        {EnumExtensions::GetEvent(static_cast<LOCAL_EVENT>(-1)), "LOCAL_EVENT_-1"},
        {EnumExtensions::GetEvent(static_cast<SPARSE_EVENT>(0)), "SPARSE_EVENT_0"},
        {EnumExtensions::GetName(CONNECTION_EVENT::RECEIVE_MESSAGE), "RECEIVE_MESSAGE"},
        {EnumExtensions::GetName(static_cast<CONNECTION_EVENT>(99)), "99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(EnumExtensionsTest, ValueAndTextShareOneInternedId) {
    // Interning happens on first use, so take the enumeration's id before looking the text up.
    const auto sendId = EnumExtensions::GetEventId(CONNECTION_EVENT::SEND_MESSAGE);
    EXPECT_EQ(sendId, KeyRegistry::Find("CONNECTION_EVENT_SEND_MESSAGE"));
    // The fallback text with its minus sign is interned like a named key.
    const auto unnamedId = EnumExtensions::GetEventId(static_cast<LOCAL_EVENT>(-1));
    EXPECT_EQ(unnamedId, KeyRegistry::Find("LOCAL_EVENT_-1"));
    // Without this check, the comparisons above would also pass if all ids were equal.
    EXPECT_NE(EnumExtensions::GetEventId(LOCAL_EVENT::A), EnumExtensions::GetEventId(LOCAL_EVENT::B));
}

}  // namespace
