#pragma once
// Small null-safe helpers the hero windows share: a template field may be left unset.
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <boost/core/demangle.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace Hero::Ui {

inline void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

inline void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        component->gameObject()->SetActive(active);
    }
}

inline void SetText(engine::ui::Label* label, std::string_view text) {
    if (label != nullptr) {
        label->SetText(std::string(text));
    }
}

// An empty address keeps the template's picture.
inline void LoadSprite(ComponentSpriteScript* component, const std::string& url) {
    if (component != nullptr && !url.empty()) {
        component->SetUrl(url);
    }
}

inline void Bind(SingleActionButton* button, std::function<void()> action) {
    if (button != nullptr) {
        button->SetOnClick(std::move(action));
    }
}

// A float in its default text form ("2.5", "150").
inline std::string FloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// One row made from the template as the parent's last child, or nullptr (logged) when the template or its
// component is missing.
template <class T>
T* InstantiateRow(const std::shared_ptr<engine::Template>& prefab, engine::SceneObject* parent) {
    if (!prefab || parent == nullptr) {
        engine::Log::Error("No row template or container for " + boost::core::demangle(typeid(T).name()));
        return nullptr;
    }
    auto* object = engine::TemplateLoader::Instantiate(*prefab, parent);
    if (object == nullptr) {
        return nullptr;  // the loader has logged why
    }
    object->SetAsLastSibling();
    auto* row = object->GetComponent<T>();
    if (row == nullptr) {
        engine::Log::Error("Template " + prefab->name() + " has no " +
                           boost::core::demangle(typeid(T).name()));
        engine::Object::Destroy(object);
    }
    return row;
}

}  // namespace Hero::Ui
