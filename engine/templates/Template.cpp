/*
 * Turns JSON into a checked Template. Parse makes a JSON value from text and hands it to FromJson,
 * which stores it in the template before a Reader walks it. The Reader appends nodes in pre-order,
 * binds field descriptions to pointers into the stored JSON without converting those values, and
 * queues references to be checked after the walk. A Fault thrown on the way ends in FromJson as
 * one log line and a nullptr.
 */
#include "engine/templates/Template.hpp"

#include "engine/json/JsonError.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/RectTransform.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

namespace {

constexpr std::string_view kTemplatePrefix = "template:";

// FromJson catches this type alone, so a helper's other exceptions have to be turned into a Fault
// to be logged with the template's name.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string_view Text(const boost::json::string& s) {
    return std::string_view(s.data(), s.size());
}

}  // namespace

class Template::Reader {
public:
    explicit Reader(Template& t) : t_(t) {}

    void Read() {
        if (!t_.json_.is_object()) {
            throw Fault("the root is not a JSON object");
        }
        ReadNode(t_.json_.get_object(), -1, "");
        for (auto& pending : pendingChecks_) {
            Check(pending);
        }
    }

private:
    struct PendingCheck {
        int node;
        const ComponentRegistry::Entry* type;
        const FieldInfo* field;
        const boost::json::value* value;
    };

    // relative is the path without the root's name and becomes the reference key, while node.path
    // starts with the root: "Window/Panel/Title" has the key "Panel/Title".
    void ReadNode(const boost::json::object& object, int parent, const std::string& relative) {
        const int index = int(t_.nodes_.size());
        // The slot is taken before the children are read, so a root with children A and C, A
        // having a child B, is numbered root 0, A 1, B 2, C 3.
        t_.nodes_.emplace_back();
        Node node;
        node.parent = parent;
        node.name = parent < 0 ? t_.name_ : std::string("GameObject");
        if (const auto* name = object.if_contains("name")) {
            if (!name->is_string()) {
                throw Fault(fmt::format("\"name\" of an object under {} is not a text",
                                        parent < 0 ? std::string("the root") : t_.nodes_[parent].path));
            }
            node.name = std::string(Text(name->get_string()));
        }
        node.path = parent < 0 ? node.name : t_.nodes_[parent].path + "/" + node.name;
        if (const auto* active = object.if_contains("active")) {
            if (!active->is_bool()) {
                throw Fault(fmt::format("\"active\" of {} is not a boolean", node.path));
            }
            node.active = active->get_bool();
        }
        if (const auto* layer = object.if_contains("layer")) {
            // The kind is tested first because get_int64 needs an int64; 3.0 is a double in
            // Boost.JSON and is refused just as 32 is.
            if (!layer->is_int64() || layer->get_int64() < 0 || layer->get_int64() > 31) {
                throw Fault(fmt::format("\"layer\" of {} is not a layer from 0 to 31", node.path));
            }
            node.layer = int(layer->get_int64());
        }
        ReadTransform(object, node);
        if (const auto* rect = object.if_contains("rect")) {
            if (!rect->is_object()) {
                throw Fault(fmt::format("\"rect\" of {} is not an object", node.path));
            }
            node.hasRect = true;
            // The bindings keep addresses of these elements, which works because RectFields
            // returns a static vector. A key that matches no field is dropped without an error.
            const auto& fields = RectFields();
            for (const auto& [key, value] : rect->get_object()) {
                const std::string_view name(key.data(), key.size());
                for (const auto& field : fields) {
                    if (field.name == name) {
                        node.rect.push_back({&field, &value});
                    }
                }
            }
        }
        // try_emplace keeps the first entry: of two siblings named "Item", "#Item" means the one
        // listed first, and the second can't be reached by that path.
        t_.references_.try_emplace(relative, index);
        ReadComponents(object, index, node);
        const std::string path = node.path;
        // Has to be done before the recursion: children read their parent's path from nodes_, and
        // nodes_ may reallocate as they are added. path is a copy because node is moved from here.
        t_.nodes_[index] = std::move(node);

        if (const auto* children = object.if_contains("children")) {
            if (!children->is_array()) {
                throw Fault(fmt::format("\"children\" of {} is not an array", path));
            }
            for (const auto& child : children->get_array()) {
                if (!child.is_object()) {
                    throw Fault(fmt::format("a child of {} is not an object", path));
                }
                // The child's own name is only known inside ReadNode; peek it for the reference path.
                std::string childName = "GameObject";
                // A name that isn't a text falls back to the default here and makes ReadNode throw
                // just after.
                if (const auto* n = child.get_object().if_contains("name"); n && n->is_string()) {
                    childName = std::string(Text(n->get_string()));
                }
                ReadNode(child.get_object(), index,
                         relative.empty() ? childName : relative + "/" + childName);
            }
        }
    }

    // Keys that are absent leave the Node defaults, such as a scale of 1, in place. node.path must
    // already be set for the error texts.
    void ReadTransform(const boost::json::object& object, Node& node) {
        const auto* transform = object.if_contains("transform");
        if (transform == nullptr) {
            return;
        }
        if (!transform->is_object()) {
            throw Fault(fmt::format("\"transform\" of {} is not an object", node.path));
        }
        node.hasTransform = true;
        const auto& t = transform->get_object();
        try {
            if (const auto* v = t.if_contains("position")) {
                fields::ReadVec3(*v, node.position);
            }
            if (const auto* v = t.if_contains("rotation")) {
                json::FromValue(*v, node.rotation);
            }
            if (const auto* v = t.if_contains("scale")) {
                fields::ReadVec3(*v, node.scale);
            }
        } catch (const std::exception& e) {
            throw Fault(fmt::format("\"transform\" of {}: {}", node.path, e.what()));
        }
    }

    void ReadComponents(const boost::json::object& object, int index, Node& node) {
        const auto* components = object.if_contains("components");
        if (components == nullptr) {
            return;
        }
        if (!components->is_array()) {
            throw Fault(fmt::format("\"components\" of {} is not an array", node.path));
        }
        for (const auto& c : components->get_array()) {
            // A component that isn't an object also ends up with a null type, so one test covers
            // both faults.
            const auto* type = c.is_object() ? c.get_object().if_contains("type") : nullptr;
            if (type == nullptr || !type->is_string()) {
                throw Fault(fmt::format("a component of {} has no \"type\"", node.path));
            }
            ComponentSpec spec;
            spec.type = ComponentRegistry::Find(Text(type->get_string()));
            if (!spec.type) {
                throw Fault(
                    fmt::format("unknown component type \"{}\" at {}", Text(type->get_string()), node.path));
            }
            for (const auto& [key, value] : c.get_object()) {
                // "type" and "enabled" are taken before the field lookup, so a described field
                // with either name is not bound.
                if (key == "type") {
                    continue;
                }
                if (key == "enabled") {
                    if (!value.is_bool()) {
                        throw Fault(
                            fmt::format("\"enabled\" of a component of {} is not a boolean", node.path));
                    }
                    spec.enabled = value.get_bool();
                    continue;
                }
                // Keys the component does not describe are ignored, as the object mapper does.
                const FieldInfo* field = spec.type->FindField(std::string_view(key.data(), key.size()));
                if (field == nullptr) {
                    continue;
                }
                // The value is bound as it stands; a wrong JSON kind for a plain field is not
                // noticed during the read.
                spec.fields.push_back({field, &value});
                if (field->kind == FieldKind::OBJECT_REF || field->kind == FieldKind::COMPONENT_REF ||
                    field->kind == FieldKind::TEMPLATE) {
                    pendingChecks_.push_back({index, spec.type.get(), field, &value});
                }
            }
            node.components.push_back(std::move(spec));
        }
    }

    // References are checked once the whole tree is known, so they may point forward.
    void Check(const PendingCheck& check) {
        const auto where = [&] {
            return fmt::format("field \"{}\" of {} at {}", check.field->name, check.type->typeName,
                               t_.nodes_[check.node].path);
        };
        auto checkOne = [&](const boost::json::value& v) {
            // null passes as no reference, for a single field and for an element of a list.
            if (v.is_null()) {
                return;
            }
            if (!v.is_string()) {
                throw Fault(fmt::format("{}: a reference must be a text", where()));
            }
            const std::string_view text = Text(v.get_string());
            if (check.field->kind == FieldKind::TEMPLATE) {
                if (!text.starts_with(kTemplatePrefix)) {
                    throw Fault(fmt::format("{}: \"{}\" is not \"template:Name\"", where(), text));
                }
                // "template:Slot" asks the source for "Slot". The other template is not loaded for
                // this, so templates that refer to each other don't recurse here.
                const auto other = text.substr(kTemplatePrefix.size());
                if (!t_.source_ || !t_.source_->HasTemplate(other)) {
                    throw Fault(fmt::format("{}: no template \"{}\"{}", where(), other,
                                            t_.source_ ? " in the bundle" : " (the template has no bundle)"));
                }
            } else if (t_.FindReference(text) < 0) {
                // FindReference also returns -1 when '#' is missing, so "Panel" fails where
                // "#Panel" may pass. For a component reference just the object is checked, not
                // whether it has the component.
                throw Fault(fmt::format("{}: reference path \"{}\" does not exist", where(), text));
            }
        };
        if (check.field->list) {
            // null is not an array, so it fails for the whole list though it passes as an element.
            if (!check.value->is_array()) {
                throw Fault(fmt::format("{}: expected an array", where()));
            }
            for (const auto& v : check.value->get_array()) {
                checkOne(v);
            }
        } else {
            checkOne(*check.value);
        }
    }

    Template& t_;
    std::vector<PendingCheck> pendingChecks_;
};

std::shared_ptr<Template> Template::Parse(std::string name, std::string_view text,
                                          std::shared_ptr<TemplateSource> source) {
    boost::json::value root;
    try {
        root = json::Parse(text);
    } catch (const std::exception& e) {
        // This template is made just to word the log line with its name and bundle and is then
        // dropped.
        std::shared_ptr<Template> t(new Template());
        t->name_ = std::move(name);
        t->source_ = std::move(source);
        Log::Error(fmt::format("{} does not load: broken JSON: {}", t->Describe(), e.what()));
        return nullptr;
    }
    return FromJson(std::move(name), std::move(root), std::move(source));
}

std::shared_ptr<Template> Template::FromJson(std::string name, boost::json::value root,
                                             std::shared_ptr<TemplateSource> source) {
    std::shared_ptr<Template> t(new Template());
    t->name_ = std::move(name);
    // Must come before the read, since the bindings point into json_; replacing or changing json_
    // later would leave them dangling.
    t->json_ = std::move(root);
    t->source_ = std::move(source);
    try {
        Reader(*t).Read();
    } catch (const Fault& e) {
        Log::Error(fmt::format("{} does not load: {}", t->Describe(), e.what()));
        return nullptr;
    }
    return t;
}

const std::vector<FieldInfo>& Template::RectFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> out;
        FieldList<ui::RectTransform> list(out);
        ui::RectTransform::DescribeFields(list);
        return out;
    }();
    return fields;
}

int Template::FindReference(std::string_view reference) const {
    if (!reference.starts_with('#')) {
        return -1;
    }
    // "#" leaves "", the root's key, and gives 0; "#Panel/Title" looks up "Panel/Title". The
    // transparent hash lets the view be searched without making a string.
    const auto it = references_.find(reference.substr(1));
    return it == references_.end() ? -1 : it->second;
}

std::string Template::Describe() const {
    if (source_) {
        return fmt::format("Template \"{}\" of bundle \"{}\"", name_, source_->SourceName());
    }
    return fmt::format("Template \"{}\"", name_);
}

}  // namespace engine
