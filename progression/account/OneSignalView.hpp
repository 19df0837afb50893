#pragma once
// The push registration sent to the server (USER ONE_SIGNAL_INFO): the push service's user id and token.
#include <boost/describe/class.hpp>

#include <string>
#include <utility>

struct OneSignalView {
    std::string oneSignalId;
    std::string token;

    OneSignalView() = default;
    OneSignalView(std::string id, std::string pushToken) : oneSignalId(std::move(id)), token(std::move(pushToken)) {}
};
BOOST_DESCRIBE_STRUCT(OneSignalView, (), (oneSignalId, token))
