#pragma once
// The front the screens call to report usage statistics to the server.
#include "core/state/StatAction.hpp"
#include "core/state/StatActionWithParams.hpp"

#include <boost/json/array.hpp>

#include <string>

class StatActionStatic {
public:
    // USER STAT_ACTION with [action, ""].
    static void Send(STAT_ACTION action);
    // USER STAT_ACTION with [action, text].
    static void Send(STAT_ACTION action, const std::string& text);
    // USER STAT_ACTION_WITH_PARAMS with [action, values].
    static void Send(STAT_ACTION_WITH_PARAMS action, const boost::json::array& values);
};
