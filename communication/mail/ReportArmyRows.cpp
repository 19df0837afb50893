/*
 * Rebuilds a report panel's army rows from unit records. Show clears the caller's cache, makes one
 * row per unit and leaves the filling to the caller's function; the cache then holds the rows for
 * the next Show or Destroy.
 */
#include "communication/mail/ReportArmyRows.hpp"

#include "engine/log/Log.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"

namespace MailAndReports {

void ReportArmyRows::Show(engine::SceneObject* container, const std::shared_ptr<engine::Template>& prefab,
                          const std::vector<ArmyUnitReportView>& units, engine::Color bright, engine::Color dark,
                          std::vector<engine::Ref<engine::SceneObject>>& cache, const Fill& fill) {
    Destroy(cache);
    if (container == nullptr || !prefab) {
        engine::Log::Error("Report army panel without its container or row template");
        return;
    }
    // Looked up before the loop adds children, so that a new row isn't taken for the footer.
    engine::SceneObject* footer = container->children().size() > 1 ? container->children()[1] : nullptr;
    for (size_t i = 0; i < units.size(); ++i) {
        engine::SceneObject* row = engine::TemplateLoader::Instantiate(*prefab, container);
        if (row == nullptr) {
            continue;
        }
        cache.emplace_back(row);
        // The colour follows the unit's index: 0 bright, 1 dark, 2 bright.
        fill(*row, units[i], i % 2 == 0 ? bright : dark);
    }
    if (footer != nullptr) {
        footer->SetAsLastSibling();
    }
}

void ReportArmyRows::Destroy(std::vector<engine::Ref<engine::SceneObject>>& cache) {
    for (auto& row : cache) {
        if (auto* object = row.Get()) {
            engine::Object::Destroy(object);
        }
    }
    cache.clear();
}

}  // namespace MailAndReports
