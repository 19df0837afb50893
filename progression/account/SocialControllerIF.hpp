#pragma once
// One social network's sign-in as the social manager drives it.
#include "core/state/BindType.hpp"

class SocialControllerIF {
public:
    virtual ~SocialControllerIF() = default;
    virtual BIND_TYPE GetBindType() const = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual bool isLoggedIn() const = 0;
};
