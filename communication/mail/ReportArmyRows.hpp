#pragma once
// The army rows of both report panels: rows alternate bright and dark, the footer (the container's second
// child when the panel opens) goes after them, and hiding the panel destroys them.
#include "core/records/ArmyUnitReportView.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Template;
}

namespace MailAndReports {

class ReportArmyRows {
public:
    using Fill = std::function<void(engine::SceneObject& row, const ArmyUnitReportView& unit, engine::Color color)>;

    static void Show(engine::SceneObject* container, const std::shared_ptr<engine::Template>& prefab,
                     const std::vector<ArmyUnitReportView>& units, engine::Color bright, engine::Color dark,
                     std::vector<engine::Ref<engine::SceneObject>>& cache, const Fill& fill);
    static void Destroy(std::vector<engine::Ref<engine::SceneObject>>& cache);
};

}  // namespace MailAndReports
