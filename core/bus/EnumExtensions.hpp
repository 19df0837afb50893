#pragma once
// Event keys of enumeration values: "<full type name>_<value name>", e.g. "CONNECTION_EVENT_SEND_MESSAGE",
// "Tutorial.TUTORIAL_EVENT_SHOW_TUTORIAL", "UIButtonsScript+BUTTON_TYPE_SHOP". C++ cannot tell a namespace
// from a class in a type's scope, so an enumeration used as a key states its full name once, beside its
// Boost.Describe description:
//
//     namespace Tutorial {
//     enum class TUTORIAL_EVENT { NONE = 0, SHOW_TUTORIAL = 1 };
//     CLIENT_EVENT_ENUM(TUTORIAL_EVENT, "Tutorial.TUTORIAL_EVENT", NONE, SHOW_TUTORIAL)
//     }
//     class UIButtonsScript { public: enum class BUTTON_TYPE { SHOP = 0 };
//         CLIENT_EVENT_NESTED_ENUM(BUTTON_TYPE, "UIButtonsScript+BUTTON_TYPE", SHOP) };
//
// The macros include BOOST_DESCRIBE_ENUM / BOOST_DESCRIBE_NESTED_ENUM (at most 52 values), so do not describe
// the enumeration a second time. The full name is checked against the real scope at compile time.
#include "core/bus/KeyRegistry.hpp"

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// At namespace scope, in the enumeration's own namespace.
#define CLIENT_EVENT_ENUM(E, fullName, ...)              \
    BOOST_DESCRIBE_ENUM(E, __VA_ARGS__)                  \
    constexpr std::string_view ClientEventEnumName(E*) { \
        return fullName;                                 \
    }

// Inside the class that declares the enumeration, after the enumeration.
#define CLIENT_EVENT_NESTED_ENUM(E, fullName, ...)              \
    BOOST_DESCRIBE_NESTED_ENUM(E, __VA_ARGS__)                  \
    friend constexpr std::string_view ClientEventEnumName(E*) { \
        return fullName;                                        \
    }

// An enumeration declared with CLIENT_EVENT_ENUM or CLIENT_EVENT_NESTED_ENUM.
template <class E>
concept EventEnum = std::is_enum_v<E> && requires(E* tag) {
    { ClientEventEnumName(tag) } -> std::convertible_to<std::string_view>;
};

namespace bus_detail {

// "Tutorial::TUTORIAL_EVENT" as the compiler spells the type.
template <class E>
constexpr std::string_view CompilerTypeName() {
    constexpr std::string_view function = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "E = ";
    constexpr auto start = function.find(marker) + marker.size();
    constexpr auto end = function.find_first_of(";]", start);
    return function.substr(start, end - start);
}

// The stated full name uses "." and "+" where the compiler writes "::"; anonymous namespaces are skipped.
constexpr bool SameScopedName(std::string_view stated, std::string_view compiler) {
    constexpr std::string_view anonymous = "{anonymous}::";
    std::size_t j = 0;
    for (std::size_t i = 0; i < stated.size(); ++i) {
        while (compiler.substr(j, anonymous.size()) == anonymous) {
            j += anonymous.size();
        }
        if (stated[i] == '.' || stated[i] == '+') {
            if (compiler.substr(j, 2) != "::") {
                return false;
            }
            j += 2;
        } else if (j >= compiler.size() || compiler[j] != stated[i]) {
            return false;
        } else {
            ++j;
        }
    }
    return j == compiler.size();
}

struct EnumKey {
    EventId id = 0;
    const std::string* text = nullptr;
};

// The interned key of every named value of E, built once on first use.
template <class E>
class EnumKeyCache {
public:
    static const EnumKeyCache& Get() {
        static const EnumKeyCache cache;
        return cache;
    }

    // 0 for a value that has no name.
    [[gnu::always_inline]] EventId FindId(std::int64_t value) const {
        if (dense_) [[likely]] {
            // unsigned wrap-around turns values below min_ into out-of-range positions
            const auto at = static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(min_);
            return at < ids_.size() ? ids_[at] : 0;
        }
        return FindSparseId(value);
    }
    // Null text for a value that has no name.
    EnumKey Find(std::int64_t value) const {
        const std::size_t at = Index(value);
        return at < ids_.size() && ids_[at] != 0 ? EnumKey{ids_[at], texts_[at]} : EnumKey{};
    }

private:
    static constexpr std::int64_t kMaxDenseRange = 4096;

    [[gnu::noinline]] EventId FindSparseId(std::int64_t value) const {
        const std::size_t at = Index(value);
        return at < ids_.size() ? ids_[at] : 0;
    }

    // Position of the value in ids_, or ids_.size() when it has none.
    std::size_t Index(std::int64_t value) const {
        if (dense_) {
            // unsigned wrap-around turns values below min_ into out-of-range positions
            return static_cast<std::size_t>(static_cast<std::uint64_t>(value) -
                                            static_cast<std::uint64_t>(min_));
        }
        const auto it = std::lower_bound(values_.begin(), values_.end(), value);
        return it != values_.end() && *it == value ? static_cast<std::size_t>(it - values_.begin())
                                                   : ids_.size();
    }

    EnumKeyCache() {
        std::vector<std::pair<std::int64_t, std::string_view>> named;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
            const auto value = static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(d.value));
            // an alias keeps the first name given to its value
            if (std::none_of(named.begin(), named.end(), [&](const auto& n) { return n.first == value; })) {
                named.emplace_back(value, d.name);
            }
        });
        std::sort(named.begin(), named.end());
        if (named.empty()) {
            return;
        }
        const std::string_view fullName = ClientEventEnumName(static_cast<E*>(nullptr));
        auto add = [&](std::size_t at, std::string_view name) {
            std::string text;
            text.reserve(fullName.size() + 1 + name.size());
            text.append(fullName).append("_").append(name);
            ids_[at] = KeyRegistry::Intern(text);
            texts_[at] = &KeyRegistry::Text(ids_[at]);
        };
        min_ = named.front().first;
        dense_ = named.back().first - min_ < kMaxDenseRange;
        const std::size_t size =
            dense_ ? static_cast<std::size_t>(named.back().first - min_ + 1) : named.size();
        ids_.assign(size, 0);
        texts_.assign(size, nullptr);
        for (std::size_t i = 0; i < named.size(); ++i) {
            if (!dense_) {
                values_.push_back(named[i].first);
            }
            add(dense_ ? static_cast<std::size_t>(named[i].first - min_) : i, named[i].second);
        }
    }

    bool dense_ = true;
    std::int64_t min_ = 0;
    std::vector<std::int64_t> values_;  // sorted, only when not dense
    std::vector<EventId> ids_;
    std::vector<const std::string*> texts_;
};

}  // namespace bus_detail

class EnumExtensions {
public:
    // The event key text of the value; a value without a name gives its decimal number after the "_".
    template <EventEnum E>
    static const std::string& GetEvent(E value) {
        return *Key(value).text;
    }

    // The interned id of GetEvent(value); no allocation, lock or hashing for named values.
    template <EventEnum E>
    [[gnu::always_inline]] static EventId GetEventId(E value) {
        CheckFullName<E>();
        if (const EventId id = bus_detail::EnumKeyCache<E>::Get().FindId(Number(value))) [[likely]] {
            return id;
        }
        return UnnamedId(FullName<E>(), Number(value));
    }

    // "Tutorial.TUTORIAL_EVENT".
    template <EventEnum E>
    static constexpr std::string_view FullName() {
        return ClientEventEnumName(static_cast<E*>(nullptr));
    }

    // The value's own name ("SEND_MESSAGE"), or its decimal number when it has none.
    template <EventEnum E>
    static std::string GetName(E value) {
        std::string name;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
            if (name.empty() && d.value == value) {
                name = d.name;
            }
        });
        return name.empty() ? std::to_string(Number(value)) : name;
    }

private:
    template <EventEnum E>
    static std::int64_t Number(E value) {
        return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
    }

    template <EventEnum E>
    static constexpr void CheckFullName() {
        static_assert(bus_detail::SameScopedName(FullName<E>(), bus_detail::CompilerTypeName<E>()),
                      "the full name given to CLIENT_EVENT_ENUM does not match the enumeration's scope");
    }

    template <EventEnum E>
    static bus_detail::EnumKey Key(E value) {
        CheckFullName<E>();
        const bus_detail::EnumKey key = bus_detail::EnumKeyCache<E>::Get().Find(Number(value));
        return key.text ? key : UnnamedKey(FullName<E>(), Number(value));
    }

    static bus_detail::EnumKey UnnamedKey(std::string_view fullName, std::int64_t value);
    [[gnu::noinline]] static EventId UnnamedId(std::string_view fullName, std::int64_t value) {
        return UnnamedKey(fullName, value).id;
    }
};
