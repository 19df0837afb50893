#pragma once
// A template (prefab): a JSON object tree, checked once when it is read and kept in a form that is cheap
// to instantiate. Each object has "name", "active", "layer", "transform" or "rect", "components" and "children";
// a component is {"type": name, "enabled": false (optional), its fields...}.
#include "engine/runtime/Math.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/TemplateSource.hpp"

#include <boost/json/value.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Template {
public:
    struct FieldBinding {
        const FieldInfo* field = nullptr;
        const boost::json::value* value = nullptr;
    };
    struct ComponentSpec {
        std::shared_ptr<const ComponentRegistry::Entry> type;
        std::vector<FieldBinding> fields;
        bool enabled = true;
    };
    struct Node {
        std::string name;
        bool active = true;
        int layer = 0;
        int parent = -1;  // index in nodes(); -1 for the root
        bool hasTransform = false;
        Vec3 position{};
        float rotation = 0.0f;
        Vec3 scale{1.0f, 1.0f, 1.0f};
        // "rect": fields of the object's RectTransform, which the loader adds.
        bool hasRect = false;
        std::vector<FieldBinding> rect;
        std::vector<ComponentSpec> components;
        std::string path;  // from the root, for log lines: "Window/Panel/Title"
    };

    // Reads and checks a template; nullptr and ONE error line naming it and the fault otherwise
    // (broken JSON, unknown component type, a "#Path" or "template:Name" that does not exist).
    static std::shared_ptr<Template> Parse(std::string name, std::string_view text,
                                           std::shared_ptr<TemplateSource> source = nullptr);
    static std::shared_ptr<Template> FromJson(std::string name, boost::json::value root,
                                              std::shared_ptr<TemplateSource> source = nullptr);

    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& name() const { return name_; }
    // The objects in pre-order; nodes()[0] is the root, a parent always comes before its children.
    const std::vector<Node>& nodes() const { return nodes_; }
    const std::shared_ptr<TemplateSource>& source() const { return source_; }
    const boost::json::value& json() const { return json_; }
    // The node a reference "#Path/To/Child" names ("#": the root); -1 when there is none.
    int FindReference(std::string_view reference) const;
    // The RectTransform's field description that "rect" objects are read with.
    static const std::vector<FieldInfo>& RectFields();
    // "Template \"Name\"" with its bundle when it has one, the start of every log line about it.
    std::string Describe() const;

private:
    Template() = default;
    class Reader;

    std::string name_;
    boost::json::value json_;
    std::shared_ptr<TemplateSource> source_;
    std::vector<Node> nodes_;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Path below the root ("" for the root) to node.
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> references_;
};

}  // namespace engine
