#pragma once
// Small null-safe helpers the windows share: a template field may be left unset.
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <boost/core/demangle.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ui {

inline void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

inline void SetActive(const engine::Component* component, bool active) {
    if (component != nullptr) {
        SetActive(component->gameObject(), active);
    }
}

// Whether the object is there and switched on itself.
inline bool Shown(const engine::SceneObject* object) {
    return object != nullptr && object->activeSelf();
}

// The parent object of a component (the badge around a label, the frame a text sits in), or nullptr.
inline engine::SceneObject* ParentOf(const engine::Component* component) {
    return component != nullptr ? component->gameObject()->parent() : nullptr;
}

inline void SetText(AbstractText* text, std::string_view value) {
    if (text != nullptr) {
        text->SetText(value);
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

inline void Bind(SingleActionButton* button, std::function<void()> action, bool withSound = true) {
    if (button != nullptr) {
        button->SetOnClick(std::move(action), withSound);
    }
}

inline void SetInteractable(SingleActionButton* button, bool interactable) {
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
}

// The done part of a countdown, 1 - left / total; a total of 0 or less counts as done (never NaN).
inline float DoneFraction(std::int64_t timeLeft, std::int64_t totalTime) {
    if (totalTime <= 0) {
        return 1.0F;
    }
    const double done = 1.0 - static_cast<double>(timeLeft) / static_cast<double>(totalTime);
    return static_cast<float>(std::clamp(done, 0.0, 1.0));
}

// A float in its default text form ("2.5", "150").
inline std::string FloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Destroys every child of the object (at the end of the frame).
inline void Clear(engine::SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    for (engine::SceneObject* child : object->children()) {
        engine::Object::Destroy(child);
    }
}

// The children not yet destroyed.
inline std::vector<engine::SceneObject*> Alive(const engine::SceneObject* container) {
    std::vector<engine::SceneObject*> out;
    if (container != nullptr) {
        for (auto* child : container->children()) {
            if (child->IsAlive()) {
                out.push_back(child);
            }
        }
    }
    return out;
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

}  // namespace Ui
