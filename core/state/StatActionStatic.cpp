/*
 * Each overload turns its enumeration value into the integer and passes it to
 * UserBuffer::SendStatAction, where handing over values, even an empty array, picks the command
 * with parameters.
 */
#include "core/state/StatActionStatic.hpp"

#include "core/state/UserBuffer.hpp"

void StatActionStatic::Send(STAT_ACTION action) {
    UserBuffer::SendStatAction(static_cast<int>(action), "");
}

void StatActionStatic::Send(STAT_ACTION action, const std::string& text) {
    UserBuffer::SendStatAction(static_cast<int>(action), text);
}

void StatActionStatic::Send(STAT_ACTION_WITH_PARAMS action, const boost::json::array& values) {
    UserBuffer::SendStatAction(static_cast<int>(action), "", values);
}
