// The server list: the client's settings file and the entry choice.
#include "core/net/IPList.hpp"

#include <gtest/gtest.h>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace {

TEST(IPListTest, SettingsFileHasAnEntryForEveryServer) {
    const auto list = IPList::LoadFile(CLIENT_SOURCE_DIR "/assets/settings/servers.json");
    ASSERT_NE(list, nullptr);
    // Walks the enumerators of SERVER at compile time, so a new value without an entry in the
    // settings file fails here. The server field is compared because a lookup without a match
    // falls back to another entry.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<SERVER>>([&](auto server) {
        const IPList::SERVER_DATA data = list->GetServerData(server.value);
        EXPECT_EQ(data.server, server.value) << server.name;
        EXPECT_FALSE(data.ip.empty()) << server.name;
        EXPECT_GT(data.port, 0) << server.name;
    });
}

TEST(IPListTest, BadOrMissingListGivesTheEmptyEntry) {
    std::string error;
    EXPECT_EQ(IPList::FromJson(R"({"list": [{"server": "one"}]})", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(IPList::LoadFile("/nonexistent/servers.json"), nullptr);
    // The static form accepts a null list, which is what a failed load returns, and yields an
    // entry with no host and port 0.
    const IPList::SERVER_DATA none = IPList::GetServerData(nullptr, SERVER::PRODUCT);
    EXPECT_EQ(none.server, SERVER::TEST);
    EXPECT_EQ(none.ip, "");
    EXPECT_EQ(none.port, 0);
    EXPECT_EQ(IPList().GetServerData(SERVER::LOCAL).port, 0);
}

}  // namespace
