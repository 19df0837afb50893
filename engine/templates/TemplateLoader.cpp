/*
 * Builds the objects and components that a template describes, either as a new instance or onto an
 * existing object. Both public entry points go through Run, which opens an activation batch, calls
 * Build and undoes the work if anything throws. Build goes over the nodes in passes: objects, rect
 * fields, components, then component fields. Each pass relies on the ones before it, so a field
 * may refer to an object or component that stands later in the template. The objects vector,
 * indexed like the template's nodes, links building, reference lookup and rollback.
 */
#include "engine/templates/TemplateLoader.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::string_view kTemplatePrefix = "template:";

// Resolves the references of one instance being built: objects by the template's own path table.
class InstanceContext final : public FieldContext {
public:
    // Keeps references only, so the template and the objects vector must outlive the context.
    // Build owns the context and lets it go when it returns.
    InstanceContext(const Template& t, const std::vector<SceneObject*>& objects) : t_(t), objects_(objects) {}

    // The index from the template's path table is a node index, and objects_ has one slot per node
    // in the same order. A negative index means the path is unknown.
    SceneObject* ResolveObject(std::string_view reference) override {
        const int index = t_.FindReference(reference);
        if (index < 0) {
            throw FieldError(fmt::format("reference path \"{}\" does not exist", reference));
        }
        return objects_[size_t(index)];
    }

    std::shared_ptr<Template> ResolveTemplate(std::string_view reference) override {
        if (!reference.starts_with(kTemplatePrefix)) {
            throw FieldError(fmt::format("\"{}\" is not \"template:Name\"", reference));
        }
        // For "template:Door" this leaves "Door". A template without a source ends in the same
        // error as a name that does not load.
        const auto name = reference.substr(kTemplatePrefix.size());
        auto other = t_.source() ? t_.source()->LoadTemplate(name) : nullptr;
        if (!other) {
            throw FieldError(fmt::format("template \"{}\" does not load", name));
        }
        return other;
    }

    std::shared_ptr<Sprite> ResolveSprite(std::string_view name) override {
        auto sprite = t_.source() ? t_.source()->LoadSprite(name) : nullptr;
        if (!sprite) {
            throw FieldError(fmt::format("no sprite \"{}\" in {}", name,
                                         t_.source() ? "the bundle" : "the template's bundle (it has none)"));
        }
        return sprite;
    }

    std::string ResolveText(std::string_view name) override {
        auto text = t_.source() ? t_.source()->LoadText(name) : std::nullopt;
        // Only a missing text is an error; a text that exists but is empty is returned as it is.
        if (!text) {
            throw FieldError(fmt::format("no text \"{}\" in {}", name,
                                         t_.source() ? "the bundle" : "the template's bundle (it has none)"));
        }
        return std::move(*text);
    }

    std::shared_ptr<AudioClip> ResolveSound(std::string_view name) override {
        auto clip = t_.source() ? t_.source()->LoadSound(name) : nullptr;
        if (!clip) {
            throw FieldError(fmt::format("no sound \"{}\" in {}", name,
                                         t_.source() ? "the bundle" : "the template's bundle (it has none)"));
        }
        return clip;
    }

    std::shared_ptr<Material> ResolveMaterial(std::string_view name) override {
        auto material = t_.source() ? t_.source()->LoadMaterial(name) : nullptr;
        if (!material) {
            throw FieldError(fmt::format("no material \"{}\" in {}", name,
                                         t_.source() ? "the bundle" : "the template's bundle (it has none)"));
        }
        return material;
    }

private:
    const Template& t_;
    const std::vector<SceneObject*>& objects_;
};

// Carries a message that names the field or type and the node path, which Run puts in its log
// line.
struct BuildFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A node without transform data leaves the object's placement alone, which lets a target stay
// where it is.
void ApplyTransform(const Template::Node& node, SceneObject& object) {
    if (!node.hasTransform) {
        return;
    }
    auto& transform = object.transform();
    transform.localPosition = node.position;
    transform.localRotation = node.rotation;
    transform.localScale = node.scale;
}

// Builds into objects (created ones, or target for the root) and the new components; throws BuildFault.
void Build(const Template& t, SceneObject* parent, SceneObject* target, std::vector<SceneObject*>& objects,
           std::vector<Component*>& components) {
    const auto& nodes = t.nodes();
    // Every slot starts as null, so after a failure Run can tell which objects were created.
    objects.assign(nodes.size(), nullptr);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto& node = nodes[i];
        SceneObject* object = nullptr;
        // The target stands in for node 0. It skips both Create and SetActive, which is why it
        // keeps its name and active flag.
        if (i == 0 && target != nullptr) {
            object = target;
        } else {
            // A parent must come before its children in the node list, because its slot is read
            // here. Node 3 with parent 1 reads objects[1], filled two rounds earlier. Node 0's own
            // parent index is not read.
            object = SceneObject::Create(node.name, i == 0 ? parent : objects[size_t(node.parent)]);
            if (!node.active) {
                object->SetActive(false);
            }
        }
        objects[i] = object;
        // Layer 0 counts as nothing to set, so a target keeps its layer when the root node has 0.
        if (node.layer != 0) {
            object->SetLayer(node.layer);
        }
        ApplyTransform(node, *object);
    }
    InstanceContext context(t, objects);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].hasRect) {
            continue;
        }
        // Nothing is awake yet, so the rect's own wake-up already sees the template's values.
        auto* rect = ui::RectTransform::Of(objects[i]);
        for (const auto& binding : nodes[i].rect) {
            try {
                binding.field->bind(*rect, *binding.value, context);
            } catch (const std::exception& e) {
                throw BuildFault(fmt::format("\"rect\" field \"{}\" at {}: {}", binding.field->name,
                                             nodes[i].path, e.what()));
            }
        }
    }
    // Creates the components of all nodes before binding any of their fields, so a reference to a
    // component on a later node finds it in place.
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& spec : nodes[i].components) {
            std::unique_ptr<Component> component;
            try {
                component = spec.type->create();
            } catch (const std::exception& e) {
                throw BuildFault(fmt::format("{} at {} cannot be created: {}", spec.type->typeName,
                                             nodes[i].path, e.what()));
            }
            // a component that starts disabled still wakes, but is not enabled
            component->SetEnabled(spec.enabled);
            // The object takes ownership; the plain pointer is kept for the binding pass below.
            components.push_back(objects[i]->AddComponentInstance(std::move(component)));
        }
    }
    // k counts through components in the order the loop above filled it, so both loops must visit
    // nodes and specs alike. With 2, 0 and 1 components on three nodes, k is 0 and 1 for the first
    // node and 2 for the third.
    size_t k = 0;
    for (const auto& node : nodes) {
        for (const auto& spec : node.components) {
            Component& component = *components[k++];
            for (const auto& binding : spec.fields) {
                try {
                    binding.field->bind(component, *binding.value, context);
                } catch (const std::exception& e) {
                    throw BuildFault(fmt::format("field \"{}\" of {} at {}: {}", binding.field->name,
                                                 spec.type->typeName, node.path, e.what()));
                }
            }
        }
    }
}

// With a target, parent plays no part. instance may be null and is written only on success.
bool Run(const Template& t, SceneObject* parent, SceneObject* target, SceneObject** instance) {
    std::vector<SceneObject*> objects;
    std::vector<Component*> components;
    struct SavedTransform {
        Vec3 position{};
        float rotation = 0.0f;
        Vec3 scale{1.0f, 1.0f, 1.0f};
    } saved;
    // Remembers which components the target had, so that a rollback removes only newer ones.
    std::vector<const Component*> before;
    if (target != nullptr) {
        for (const auto& c : target->components()) {
            before.push_back(c.get());
        }
        saved = {target->transform().localPosition, target->transform().localRotation,
                 target->transform().localScale};
    }
    // Holds back wake-ups until the batch ends. Both ways out must end it, and the failure path
    // does so after its cleanup, so half-built components are destroyed before they could wake.
    Runtime::BeginActivationBatch();
    try {
        Build(t, parent, target, objects, components);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{} does not instantiate: {}", t.Describe(), e.what()));
        if (target == nullptr) {
            // The list is empty or its first slot null when the failure came before the root
            // existed.
            if (!objects.empty() && objects[0] != nullptr) {
                Runtime::DestroyObjectNow(objects[0]);
            }
        } else {
            // Compares with the snapshot instead of using Build's list, which also holds
            // components of child nodes and misses one that reached the target another way.
            // Collecting first keeps the destroy calls from changing the list being walked.
            std::vector<Component*> added;
            for (const auto& c : target->components()) {
                if (std::find(before.begin(), before.end(), c.get()) == before.end()) {
                    added.push_back(c.get());
                }
            }
            for (Component* c : added) {
                Runtime::DestroyComponentNow(c);
            }
            const auto& nodes = t.nodes();
            // Slot 0 is the target itself and must survive. Only its direct children are destroyed
            // here, as deeper objects go with them: with node 1 under 0 and node 2 under 1, only
            // node 1 is named.
            for (size_t i = 1; i < objects.size(); ++i) {
                if (objects[i] != nullptr && nodes[i].parent == 0) {
                    Runtime::DestroyObjectNow(objects[i]);
                }
            }
            target->transform().localPosition = saved.position;
            target->transform().localRotation = saved.rotation;
            target->transform().localScale = saved.scale;
        }
        Runtime::EndActivationBatch();
        return false;
    }
    Runtime::EndActivationBatch();
    if (instance != nullptr) {
        *instance = objects[0];
    }
    return true;
}

}  // namespace

SceneObject* TemplateLoader::Instantiate(const Template& t, SceneObject* parent) {
    SceneObject* instance = nullptr;
    return Run(t, parent, nullptr, &instance) ? instance : nullptr;
}

bool TemplateLoader::InstantiateInto(const Template& t, SceneObject& target) {
    return Run(t, nullptr, &target, nullptr);
}

}  // namespace engine
