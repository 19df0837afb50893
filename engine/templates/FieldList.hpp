#pragma once
// A component describes its serialized fields once, in one place:
//
//     struct TrainingScript : engine::Component {
//         std::string label;
//         int32_t count = 0;
//         engine::Ref<engine::SceneObject> panel;          // "#Panel"
//         engine::Ref<Label> title;                        // "#Panel/Title" (its Label component)
//         std::shared_ptr<engine::Template> rowTemplate;   // "template:TrainingRow"
//         std::shared_ptr<engine::Sprite> icon;            // "icon_swordsman"
//         static void DescribeFields(engine::FieldList<TrainingScript>& f) {
//             f.Field("label", &TrainingScript::label).Field("count", &TrainingScript::count);
//             f.Field("panel", &TrainingScript::panel).Field("title", &TrainingScript::title);
//             f.Field("rowTemplate", &TrainingScript::rowTemplate).Field("icon", &TrainingScript::icon);
//         }
//     };
//
// The field's C++ type decides its kind: Ref<SceneObject> and Ref<C> (C a component) are references
// "#Path/To/Child" inside the template ("#" is the template's root), shared_ptr<Template> is "template:Name"
// (another template of the same bundle), shared_ptr<Sprite> is a sprite name of the bundle,
// shared_ptr<AudioClip> a sound clip name of the bundle, and std::vector
// of any of these is a JSON array of them. Everything else is a plain value read by the JSON object mapper
// (Vec2, Vec3, Rect as {"x":..,"y":..} or [x, y]; Color as {"r":..} , [r, g, b, a] or "#RRGGBB[AA]").
// null leaves a reference empty.
#include "engine/json/JsonMapper.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"

#include <boost/json/value.hpp>

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class Template;

class AudioClip;
class Material;

enum class FieldKind { VALUE = 0, OBJECT_REF = 1, COMPONENT_REF = 2, TEMPLATE = 3, SPRITE = 4, SOUND = 5, MATERIAL = 6 };

// A field value that does not fit its field; the loader names the template and the field.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What binding needs from the loader: the objects of the instance being built and the bundle's assets.
// Each call throws FieldError when the reference does not resolve.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // reference: "#Path/To/Child" ("#" alone: the template's root).
    virtual SceneObject* ResolveObject(std::string_view reference) = 0;
    // reference: "template:Name".
    virtual std::shared_ptr<Template> ResolveTemplate(std::string_view reference) = 0;
    virtual std::shared_ptr<Sprite> ResolveSprite(std::string_view name) = 0;
    // A text asset of the bundle (a data file); throws FieldError when there is none.
    virtual std::string ResolveText(std::string_view name);
    // A sound clip of the bundle by name.
    virtual std::shared_ptr<AudioClip> ResolveSound(std::string_view name);
    // A material of the bundle by name.
    virtual std::shared_ptr<Material> ResolveMaterial(std::string_view name);
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::VALUE;
    bool list = false;
    // Reads value into the field of component (which is of the described type).
    std::function<void(Component& component, const boost::json::value& value, FieldContext& context)> bind;
    // Reference fields only: points the field at what map gives for its target (nullptr: keep it).
    // Clones of live objects point their inner references into the clone this way.
    std::function<void(Component& component, const std::function<Object*(Object*)>& map)> remap;
    // Data-member fields only: the field's present value from another component of the type (clones).
    std::function<void(Component& to, const Component& from)> copy;
};

namespace fields {

template <class V>
struct Traits {
    static constexpr FieldKind kind = FieldKind::VALUE;
    static constexpr bool list = false;
};
template <>
struct Traits<Ref<SceneObject>> {
    static constexpr FieldKind kind = FieldKind::OBJECT_REF;
    static constexpr bool list = false;
};
template <class C>
requires std::derived_from<C, Component>
struct Traits<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::COMPONENT_REF;
    static constexpr bool list = false;
};
template <>
struct Traits<std::shared_ptr<Template>> {
    static constexpr FieldKind kind = FieldKind::TEMPLATE;
    static constexpr bool list = false;
};
template <>
struct Traits<std::shared_ptr<Sprite>> {
    static constexpr FieldKind kind = FieldKind::SPRITE;
    static constexpr bool list = false;
};
template <>
struct Traits<std::shared_ptr<AudioClip>> {
    static constexpr FieldKind kind = FieldKind::SOUND;
    static constexpr bool list = false;
};
template <>
struct Traits<std::shared_ptr<Material>> {
    static constexpr FieldKind kind = FieldKind::MATERIAL;
    static constexpr bool list = false;
};
template <class V, class A>
requires(Traits<V>::kind != FieldKind::VALUE) struct Traits<std::vector<V, A>> {
    static constexpr FieldKind kind = Traits<V>::kind;
    static constexpr bool list = true;
};

// Out of line: texts and lookups that every field shares.
[[noreturn]] void ThrowExpected(std::string_view what, const boost::json::value& got);
std::string_view ReferenceText(const boost::json::value& value);
[[noreturn]] void ThrowNoComponent(std::string_view reference, const char* typeName);
void ReadVec2(const boost::json::value& value, Vec2& out);
void ReadVec3(const boost::json::value& value, Vec3& out);
void ReadRect(const boost::json::value& value, Rect& out);
void ReadColor(const boost::json::value& value, Color& out);

template <class V>
void ReadValue(const boost::json::value& value, V& out) {
    if constexpr (std::same_as<V, Vec2>) {
        ReadVec2(value, out);
    } else if constexpr (std::same_as<V, Vec3>) {
        ReadVec3(value, out);
    } else if constexpr (std::same_as<V, Rect>) {
        ReadRect(value, out);
    } else if constexpr (std::same_as<V, Color>) {
        ReadColor(value, out);
    } else {
        try {
            json::FromValue(value, out);
        } catch (const json::JsonError& e) {
            throw FieldError(e.what());
        }
    }
}

template <class V>
void ReadOne(const boost::json::value& value, V& out, FieldContext& context) {
    constexpr FieldKind kind = Traits<V>::kind;
    if constexpr (kind == FieldKind::VALUE) {
        ReadValue(value, out);
    } else if (value.is_null()) {
        out = V{};
    } else if constexpr (kind == FieldKind::OBJECT_REF) {
        out = V(context.ResolveObject(ReferenceText(value)));
    } else if constexpr (kind == FieldKind::COMPONENT_REF) {
        using C = std::remove_pointer_t<decltype(std::declval<V>().Get())>;
        const std::string_view reference = ReferenceText(value);
        C* component = context.ResolveObject(reference)->template GetComponent<C>();
        if (component == nullptr) {
            ThrowNoComponent(reference, typeid(C).name());
        }
        out = V(component);
    } else if constexpr (kind == FieldKind::TEMPLATE) {
        out = context.ResolveTemplate(ReferenceText(value));
    } else if constexpr (kind == FieldKind::SOUND) {
        out = context.ResolveSound(ReferenceText(value));
    } else if constexpr (kind == FieldKind::MATERIAL) {
        out = context.ResolveMaterial(ReferenceText(value));
    } else {
        out = context.ResolveSprite(ReferenceText(value));
    }
}

template <class V>
void Read(const boost::json::value& value, V& out, FieldContext& context) {
    if constexpr (Traits<V>::list) {
        if (!value.is_array()) {
            ThrowExpected("an array", value);
        }
        const auto& array = value.get_array();
        out.clear();
        out.resize(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            ReadOne(array[i], out[i], context);
        }
    } else {
        ReadOne(value, out, context);
    }
}

template <class V>
void Remap(V& field, const std::function<Object*(Object*)>& map) {
    if constexpr (Traits<V>::list) {
        for (auto& item : field) {
            Remap(item, map);
        }
    } else if constexpr (Traits<V>::kind == FieldKind::OBJECT_REF || Traits<V>::kind == FieldKind::COMPONENT_REF) {
        using C = std::remove_pointer_t<decltype(field.Get())>;
        if (C* target = field.Get()) {
            if (Object* mapped = map(target)) {
                field = V(static_cast<C*>(mapped));
            }
        }
    }
}

// For a custom field holding a list of records: each object of the JSON array, in order; FieldError
// naming what was expected for anything else.
template <class Each>
void ForEachRecord(const boost::json::value& value, std::string_view what, Each each) {
    if (!value.is_array()) {
        throw FieldError("expected an array of " + std::string(what));
    }
    for (const auto& item : value.get_array()) {
        if (!item.is_object()) {
            throw FieldError("an entry is not an object " + std::string(what));
        }
        each(item.get_object());
    }
}

// One key of a record into out; a missing key leaves out as it is.
template <class V>
void ReadKey(const boost::json::object& record, std::string_view key, V& out, FieldContext& context) {
    if (const auto* value = record.if_contains(key)) {
        Read(*value, out, context);
    }
}

}  // namespace fields

// The description of component T's fields, filled by T::DescribeFields (or a registration lambda).
template <class T>
class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& out) : out_(out) {}

    // A data member (of T or of one of its bases) bound by name.
    template <class V, class Owner>
    requires(!std::is_function_v<V> && std::derived_from<T, Owner>) FieldList& Field(std::string_view name,
                                                                                     V Owner::*member) {
        FieldInfo info = Named(name, fields::Traits<V>::kind, fields::Traits<V>::list);
        info.bind = [member](Component& c, const boost::json::value& value, FieldContext& context) {
            fields::Read(value, static_cast<T&>(c).*member, context);
        };
        if constexpr (std::is_copy_assignable_v<V>) {
            info.copy = [member](Component& to, const Component& from) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            };
        }
        constexpr FieldKind kind = fields::Traits<V>::kind;
        if constexpr (kind == FieldKind::OBJECT_REF || kind == FieldKind::COMPONENT_REF) {
            info.remap = [member](Component& c, const std::function<Object*(Object*)>& map) {
                fields::Remap(static_cast<T&>(c).*member, map);
            };
        }
        out_.push_back(std::move(info));
        return *this;
    }

    // A setter bound by name, for fields whose change must do more than store the value.
    template <class V, class Owner>
    requires std::derived_from<T, Owner> FieldList& Field(std::string_view name, void (Owner::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        FieldInfo info = Named(name, fields::Traits<Value>::kind, fields::Traits<Value>::list);
        info.bind = [setter](Component& c, const boost::json::value& value, FieldContext& context) {
            Value read{};
            fields::Read(value, read, context);
            (static_cast<T&>(c).*setter)(std::move(read));
        };
        out_.push_back(std::move(info));
        return *this;
    }

    // A field whose JSON shape no member type gives (a list of records holding references, say): read
    // binds it itself, with fields::Read for the parts. Its references are checked when it is bound.
    FieldList& Custom(
        std::string_view name,
        std::function<void(T& component, const boost::json::value& value, FieldContext& context)> read) {
        FieldInfo info = Named(name, FieldKind::VALUE, false);
        info.bind = [read = std::move(read)](Component& c, const boost::json::value& value, FieldContext& context) {
            read(static_cast<T&>(c), value, context);
        };
        out_.push_back(std::move(info));
        return *this;
    }

    // Adds the fields a base class describes in its own DescribeFields.
    template <class Base>
    requires std::derived_from<T, Base> FieldList& Inherit() {
        FieldList<Base> base(out_);
        Base::DescribeFields(base);
        return *this;
    }

private:
    static FieldInfo Named(std::string_view name, FieldKind kind, bool list) {
        FieldInfo info;
        info.name = std::string(name);
        info.kind = kind;
        info.list = list;
        return info;
    }

    std::vector<FieldInfo>& out_;
};

}  // namespace engine
