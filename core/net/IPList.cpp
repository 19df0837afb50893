/*
 * Loads the server list from JSON and picks entries from it. LoadFile reads the whole file and
 * passes its text to FromJson, which turns an exception into a null result and a reason. Lookups
 * return copies, so an entry stays valid after its list is gone.
 */
#include "core/net/IPList.hpp"

#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"

#include <exception>
#include <fstream>
#include <sstream>

IPList::SERVER_DATA IPList::GetServerData(SERVER server) const {
    for (const SERVER_DATA& data : list) {
        if (data.server == server) {
            return data;
        }
    }
    // In a list holding only servers 1 and 2, a request for 3 gets the first entry; compare its
    // `server` to notice the fallback.
    return list.empty() ? SERVER_DATA{} : list.front();
}

IPList::SERVER_DATA IPList::GetServerData(const IPList* list, SERVER server) {
    return list ? list->GetServerData(server) : SERVER_DATA{};
}

std::shared_ptr<IPList> IPList::FromJson(std::string_view json, std::string* error) {
    try {
        auto result = std::make_shared<IPList>();
        engine::json::ReadInto(json, *result);
        return result;
    } catch (const std::exception& e) {
        if (error) {
            *error = e.what();
        }
        return nullptr;
    }
}

std::shared_ptr<IPList> IPList::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Error("Cannot read the server list " + path);
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    auto result = FromJson(text.str(), &error);
    if (!result) {
        engine::Log::Error("Bad server list " + path + ": " + error);
    }
    return result;
}
