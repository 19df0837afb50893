/*
 * Registers the incoming login commands at construction and sends the login request. Login is
 * static, so sending needs no instance.
 */
#include "core/net/LoginBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "core/net/LoginCommand.hpp"

LoginBuffer::LoginBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddCommand(*this, LOGIN_COMMAND::CONNECT_SUCCESS);
    BufferExtension::AddStringCommand(*this, LOGIN_COMMAND::OLD_CLIENT);
}

void LoginBuffer::Login(const std::string& login, const std::string& password, const std::string& version,
                        const std::string& platform, const std::string& device, const std::string& installRef,
                        const std::string& seventh) {
    // All seven are plain strings: a swapped pair still compiles and goes out misplaced.
    BufferExtension::Send(FAMILY, LOGIN_COMMAND::LOGIN, login, password, version, platform, device,
                          installRef, seventh);
}
