#pragma once
// Where the game finds the store, push and social services of the platform. The application installs
// them at start (on this machine the sandboxes); until then each is none.
#include "engine/services/PushService.hpp"
#include "engine/services/SocialService.hpp"
#include "engine/services/StoreService.hpp"

#include <memory>

namespace engine {

class PlatformServices {
public:
    static store::StoreService* Store() { return store_.get(); }
    static push::PushService* Push() { return push_.get(); }
    static social::SocialService* Social() { return social_.get(); }

    static void SetStore(std::unique_ptr<store::StoreService> service) { store_ = std::move(service); }
    static void SetPush(std::unique_ptr<push::PushService> service) { push_ = std::move(service); }
    static void SetSocial(std::unique_ptr<social::SocialService> service) { social_ = std::move(service); }
    static void Reset() {
        store_.reset();
        push_.reset();
        social_.reset();
    }

private:
    static inline std::unique_ptr<store::StoreService> store_;
    static inline std::unique_ptr<push::PushService> push_;
    static inline std::unique_ptr<social::SocialService> social_;
};

}  // namespace engine
