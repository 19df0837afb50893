#pragma once
// Commands of the REPORT family; the ids are also the bus keys of what the server's commands publish.
#include "core/bus/EnumExtensions.hpp"

enum class REPORT_COMMAND {
    GET_REPORTS_LIST = 11000,
    GET_SINGLE_REPORT = 11001,
    GET_REPORT_POPUP = 11002,
};
CLIENT_EVENT_ENUM(REPORT_COMMAND, "REPORT_COMMAND", GET_REPORTS_LIST, GET_SINGLE_REPORT, GET_REPORT_POPUP)
