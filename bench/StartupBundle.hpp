#pragma once
// The packed startup bundle (built with the benchmarks), so scene benchmarks load their templates as the
// client does: with the sounds, skeletons, materials and sprites the templates name.
#include "engine/assets/AssetBundle.hpp"
#include "engine/templates/Template.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace bench {

inline const std::shared_ptr<engine::AssetBundle>& StartupBundle() {
    static const std::shared_ptr<engine::AssetBundle> bundle =
        engine::AssetBundle::OpenFile(std::filesystem::path(CLIENT_BUNDLES) / "startup", "startup");
    return bundle;
}

// nullptr (with the bundle's log line) when the template is missing or does not load.
inline std::shared_ptr<engine::Template> StartupTemplate(const std::string& name) {
    return StartupBundle() ? StartupBundle()->LoadTemplate(name) : nullptr;
}

}  // namespace bench
