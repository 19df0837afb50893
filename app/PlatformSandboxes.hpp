#pragma once
// No real store, push or social provider is connected on this machine: the client runs on the local
// sandboxes. The store keeps its unconfirmed payments in the data folder (so a later run hands them over
// again) and takes its products and failures from "SandboxStore.json" there when that file exists.
#include <string_view>

namespace PlatformSandboxes {

inline constexpr std::string_view kStoreScript = "SandboxStore.json";
inline constexpr std::string_view kStoreLedger = "SandboxStoreLedger.json";

// Call after the data folder is set.
void Install();
void Uninstall();

}  // namespace PlatformSandboxes
