/*
 * Installs local sandbox implementations of the store, push and social services, and removes them
 * again. Install prepares the store completely before handing it to PlatformServices, which takes
 * ownership of all three.
 */
#include "app/PlatformSandboxes.hpp"

#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/services/PlatformServices.hpp"
#include "engine/services/SandboxPush.hpp"
#include "engine/services/SandboxSocial.hpp"
#include "engine/services/SandboxStore.hpp"

#include <memory>

namespace PlatformSandboxes {

void Install() {
    auto store = std::make_unique<engine::store::SandboxStore>();
    // The script is optional: if there is no path, no readable file or the text is refused, the
    // store is installed all the same and nothing is logged here.
    if (const auto script = engine::PersistentData::PathOf(kStoreScript)) {
        if (const auto text = engine::PersistentData::ReadFile(*script)) {
            if (store->LoadScript(*text)) {
                engine::Log::Info("Sandbox store scripted from " + *script);
            }
        }
    }
    if (const auto ledger = engine::PersistentData::PathOf(kStoreLedger)) {
        store->SetLedgerFile(*ledger);
    }
    engine::PlatformServices::SetStore(std::move(store));
    engine::PlatformServices::SetPush(std::make_unique<engine::push::SandboxPush>());
    engine::PlatformServices::SetSocial(std::make_unique<engine::social::SandboxSocial>());
}

void Uninstall() {
    engine::PlatformServices::Reset();
}

}  // namespace PlatformSandboxes
