#pragma once
// Fills a container with rows built from a template and a list of views, and empties it again.
#include "engine/log/Log.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/layout/AbstractInitItems.hpp"

#include <boost/core/demangle.hpp>

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

class TransformUtils {
public:
    // One row per view, in the views' order, as the container's last children. A row whose root has no
    // AbstractInitItems<T> is logged and destroyed, so the result may be shorter than the views.
    template <class T>
    static std::vector<AbstractInitItems<T>*> InstantiateItems(engine::SceneObject* container,
                                                               const engine::Template& rowTemplate,
                                                               const std::vector<T>& views,
                                                               bool clearContainer);
    // An unset template field: logged, nothing built.
    template <class T>
    static std::vector<AbstractInitItems<T>*> InstantiateItems(
        engine::SceneObject* container, const std::shared_ptr<engine::Template>& rowTemplate,
        const std::vector<T>& views, bool clearContainer);

    // Destroys the children from startIndex to the last one (at the end of the frame, so they still count
    // until then).
    static void ClearContainer(engine::SceneObject* container, size_t startIndex = 0);
};

template <class T>
std::vector<AbstractInitItems<T>*> TransformUtils::InstantiateItems(engine::SceneObject* container,
                                                                    const engine::Template& rowTemplate,
                                                                    const std::vector<T>& views,
                                                                    bool clearContainer) {
    std::vector<AbstractInitItems<T>*> result;
    if (container == nullptr) {
        engine::Log::Error("InstantiateItems without a container: " + rowTemplate.name());
        return result;
    }
    if (clearContainer) {
        ClearContainer(container, 0);
    }
    result.reserve(views.size());
    for (const T& view : views) {
        engine::SceneObject* instance = engine::TemplateLoader::Instantiate(rowTemplate, container);
        if (instance == nullptr) {
            continue;  // the loader has logged why
        }
        instance->SetAsLastSibling();
        auto* row = instance->GetComponent<AbstractInitItems<T>>();
        if (row == nullptr) {
            engine::Log::Error("Can`t get component type of : " + boost::core::demangle(typeid(T).name()) +
                               ", destroyed");
            engine::Object::Destroy(instance);
            continue;
        }
        row->InitItems(view);
        result.push_back(row);
    }
    return result;
}

template <class T>
std::vector<AbstractInitItems<T>*> TransformUtils::InstantiateItems(
    engine::SceneObject* container, const std::shared_ptr<engine::Template>& rowTemplate,
    const std::vector<T>& views, bool clearContainer) {
    if (!rowTemplate) {
        engine::Log::Error("InstantiateItems without a row template for " +
                           boost::core::demangle(typeid(T).name()));
        return {};
    }
    return InstantiateItems<T>(container, *rowTemplate, views, clearContainer);
}
