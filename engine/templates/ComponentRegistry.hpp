#pragma once
// Component types that templates may name in "type", each with its one field description.
//
//     ENGINE_REGISTER_COMPONENT(Army::TrainingScript)           // at global scope in the .cpp; uses
//     DescribeFields engine::ComponentRegistry::Register<Label>("Label", [](auto& f) { f.Field("text",
//     &Label::text); });
#include "engine/templates/FieldList.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

template <class T>
concept DescribesFields = requires(FieldList<T>& f) {
    T::DescribeFields(f);
};

class ComponentRegistry {
public:
    struct Entry {
        std::string typeName;
        std::function<std::unique_ptr<Component>()> create;
        std::vector<FieldInfo> fields;
        std::type_index type = typeid(Component);

        const FieldInfo* FindField(std::string_view name) const;
    };

    // Registers T under typeName with the fields that describe fills in. A second registration of the
    // same name replaces the first.
    template <std::derived_from<Component> T, class Describe>
    requires std::default_initializable<T> && std::invocable < Describe&, FieldList<T>
    & > static void Register(std::string typeName, Describe describe) {
        Entry entry{std::move(typeName), [] { return std::unique_ptr<Component>(new T()); }, {}, typeid(T)};
        FieldList<T> list(entry.fields);
        describe(list);
        Add(std::move(entry));
    }
    // T's fields from its static DescribeFields, or none.
    template <std::derived_from<Component> T>
    requires std::default_initializable<T>
    static void Register(std::string typeName) {
        Register<T>(std::move(typeName), [](FieldList<T>& f) {
            if constexpr (DescribesFields<T>) {
                T::DescribeFields(f);
            }
        });
    }

    // nullptr for a type nobody registered.
    static std::shared_ptr<const Entry> Find(std::string_view typeName);
    // The last registration of a C++ type, or nullptr.
    static std::shared_ptr<const Entry> FindByType(std::type_index type);
    static void Unregister(std::string_view typeName);

private:
    static void Add(Entry entry);
};

namespace detail {
template <class T>
bool RegisterComponentAs(const char* typeName) {
    ComponentRegistry::Register<T>(typeName);
    return true;
}
}  // namespace detail

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT_CONCAT2(a, b) a##b
#define ENGINE_REGISTER_COMPONENT_CONCAT(a, b) ENGINE_REGISTER_COMPONENT_CONCAT2(a, b)
// Registers Type under a given name at start-up (use at global scope, in the component's .cpp).
#define ENGINE_REGISTER_COMPONENT_AS(Type, name)                         \
    [[maybe_unused]] static const bool ENGINE_REGISTER_COMPONENT_CONCAT( \
        engineComponentRegistered_, __COUNTER__) = ::engine::detail::RegisterComponentAs<Type>(name)
// Registers Type under its qualified name as written ("Army::TrainingScript").
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_AS(Type, #Type)
