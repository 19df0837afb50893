#pragma once
// Commands of the BUILDING family; the ids are also the bus keys of what the server's commands publish.
#include "core/bus/EnumExtensions.hpp"

enum class BUILDING_COMMAND {
    BASE = 2000,
    BUILDING_INFO = 2001,
    BUILDING_UPGRADE_INFO = 2002,
    BUILD = 2003,  // client only: the server answers with UPDATE_BUILDING_INFO
    UPDATE_BUILDING_INFO = 2004,
    COLLECT_RESOURCES = 2005,
    BUILDERS_BUSY = 2006,
    BUILDING_TAP = 2007,  // client only, no reply
};
CLIENT_EVENT_ENUM(BUILDING_COMMAND, "BUILDING_COMMAND", BASE, BUILDING_INFO, BUILDING_UPGRADE_INFO, BUILD,
                  UPDATE_BUILDING_INFO, COLLECT_RESOURCES, BUILDERS_BUSY, BUILDING_TAP)
