#pragma once
// The servers the client knows: a settings file of the client (assets/settings/servers.json),
//     {"list": [{"server": 1, "ip": "127.0.0.1", "port": 7777}, ...]}
// with `server` a SERVER value.
#include "core/net/Server.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IPList {
public:
    struct SERVER_DATA {
        SERVER server = SERVER::TEST;
        std::string ip;  // host name or address
        std::int32_t port = 0;
    };

    std::vector<SERVER_DATA> list;

    // The first entry of that server; else the first entry; an empty entry (TEST, no host, port 0) when
    // the list is empty.
    SERVER_DATA GetServerData(SERVER server) const;
    // The same for a list that may be absent.
    static SERVER_DATA GetServerData(const IPList* list, SERVER server);

    // None, with `error` saying why, for text that is not such a list.
    static std::shared_ptr<IPList> FromJson(std::string_view json, std::string* error = nullptr);
    // None after an error log line when the file is missing or bad.
    static std::shared_ptr<IPList> LoadFile(const std::string& path);
};
BOOST_DESCRIBE_STRUCT(IPList::SERVER_DATA, (), (server, ip, port))
BOOST_DESCRIBE_STRUCT(IPList, (), (list))
