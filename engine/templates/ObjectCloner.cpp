/*
 * Clones a live object tree in two passes. CopyTree walks the source depth first, building objects
 * and components with their field values and recording original-to-copy pairs in a shared
 * CloneState. Clone then goes over the copied components to remap their references, sets the
 * root's world placement and closes the activation batch.
 */
#include "engine/templates/ObjectCloner.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"

#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Copied {
    Component* component;
    std::shared_ptr<const ComponentRegistry::Entry> entry;
};

struct CloneState {
    std::unordered_map<const Object*, Object*> map;
    std::vector<Copied> copied;
};

// The rectangle's geometry through its setters: its cached roles belong to the original.
void CopyRect(const ui::RectTransform& from, SceneObject& to) {
    auto* rect = ui::RectTransform::Of(&to);
    rect->SetAnchors(from.anchorMin(), from.anchorMax());
    rect->SetPivot(from.pivot());
    rect->SetSizeDelta(from.sizeDelta());
    rect->SetAnchoredPosition(from.anchoredPosition());
}

SceneObject* CopyTree(const SceneObject& source, SceneObject* parent, CloneState& state) {
    auto* copy = SceneObject::Create(source.name(), parent);
    if (!source.activeSelf()) {
        copy->SetActive(false);
    }
    copy->SetLayer(source.layer());
    copy->transform().localPosition = source.transform().localPosition;
    copy->transform().localRotation = source.transform().localRotation;
    copy->transform().localScale = source.transform().localScale;
    state.map[&source] = copy;
    for (const auto& c : source.components()) {
        if (!c->IsAlive()) {
            continue;
        }
        if (const auto* rect = dynamic_cast<const ui::RectTransform*>(c.get())) {
            CopyRect(*rect, *copy);
            state.map[c.get()] = ui::RectTransform::Find(copy);
            continue;
        }
        // typeid of the dereferenced component gives its dynamic type, so a derived component
        // finds its own entry and not its base's.
        auto entry = ComponentRegistry::FindByType(typeid(*c));
        if (!entry) {
            Log::Warning(fmt::format("Clone of '{}' leaves out {}: not a registered type", source.name(),
                                     c->TypeName()));
            continue;
        }
        // Values and the enabled flag are set before the component joins the object; made is empty
        // after the move, so later steps use added.
        std::unique_ptr<Component> made = entry->create();
        for (const auto& field : entry->fields) {
            if (field.copy) {
                field.copy(*made, *c);
            }
        }
        made->SetEnabled(c->enabled());
        Component* added = copy->AddComponentInstance(std::move(made));
        state.map[c.get()] = added;
        state.copied.push_back({added, std::move(entry)});
    }
    for (const SceneObject* child : source.children()) {
        if (child->IsAlive()) {
            CopyTree(*child, copy, state);
        }
    }
    return copy;
}

}  // namespace

SceneObject* ObjectCloner::Clone(const SceneObject& source, SceneObject* parent) {
    CloneState state;
    Runtime::BeginActivationBatch();
    SceneObject* root = CopyTree(source, parent, state);
    // nullptr tells a remapper that the object has no copy, whether it lies outside the subtree or
    // was left out of the clone.
    const std::function<Object*(Object*)> map = [&state](Object* original) -> Object* {
        const auto it = state.map.find(original);
        return it == state.map.end() ? nullptr : it->second;
    };
    // Needs the finished map: a component on the root may refer to a child that had no copy yet
    // when the component was built.
    for (const auto& [component, entry] : state.copied) {
        for (const auto& field : entry->fields) {
            if (field.remap) {
                field.remap(*component, map);
            }
        }
    }
    // Local values give another place under another parent: with local x 2 under an unrotated,
    // unscaled parent at x 10 the source is at 12, and a parentless copy would sit at 2 without
    // this.
    const Transform& t = source.transform();
    root->transform().SetWorldPlacement(t.position(), t.worldRotation(), t.lossyScale());
    Runtime::EndActivationBatch();
    return root;
}

}  // namespace engine
