#pragma once
// The LOGIN family: the link is ready (CONNECT_SUCCESS), the client is outdated (OLD_CLIENT with the address
// of a newer one), and the login request.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <string>

class LoginBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::LOGIN;

    LoginBuffer();

    // Sends LOGIN with the seven texts as one array, in this order.
    static void Login(const std::string& login, const std::string& password, const std::string& version,
                      const std::string& platform, const std::string& device, const std::string& installRef,
                      const std::string& seventh);
};
