/*
 * Picks at compile time, from the kind of a type, how its value becomes a JSON document or JSON
 * text and how it is read back. ToValue, WriteTo and FromValue are parallel chains of branches
 * that call themselves for elements, pointees and fields; the first branch that fits wins, so a
 * new kind of type needs a branch in each chain, placed with care. Reading from text goes through
 * WithDocument: a ScratchLease lends memory, ParseText builds the document in it, and a callback
 * maps the document before both are gone. A JsonPath travels down the reading calls so that a
 * mismatch can name its place.
 */
#pragma once
// The JSON object mapper: view records are plain structs described once with Boost.Describe,
//
//     struct ArmyUnitView { int64_t id = 0; std::string url; int32_t quantity = 0; };
//     BOOST_DESCRIBE_STRUCT(ArmyUnitView, (), (id, url, quantity))
//     struct ArmyUnitReportView : ArmyUnitView { int32_t lost = 0; };
//     BOOST_DESCRIBE_STRUCT(ArmyUnitReportView, (ArmyUnitView), (lost))
//
// and read and written by field name: bases first, then the fields in the order the description lists them.
// Reading keeps a field's value when its key is missing or null (an optional or shared_ptr becomes empty on
// null), ignores unknown keys, and throws JsonError naming the field's path on a mismatch. A std::string_view
// field reads the text in place, valid only while the parsed document lives (inside WithDocument).
// Enumerations travel as their integers; 64-bit integers are exact both ways.
#include "engine/json/JsonError.hpp"
#include "engine/json/JsonPath.hpp"
#include "engine/json/JsonWriter.hpp"

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::json {

// A view record: a class described with BOOST_DESCRIBE_STRUCT (or BOOST_DESCRIBE_CLASS; public fields only).
template <class T>
concept Record = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

// Parses JSON text; throws JsonError with the parser's message and the offset where it stopped.
boost::json::value Parse(std::string_view text);

template <class T>
boost::json::value ToValue(const T& value);
template <class T>
void FromValue(const boost::json::value& json, T& out, const JsonPath& path);
template <class T>
void FromValue(const boost::json::value& json, T& out);
// Appends the JSON text of value to out (ASCII only, see JsonWriter).
template <class T>
void WriteTo(std::string& out, const T& value);
template <class T>
std::string Write(const T& value);
// Parses text into scratch memory on the stack and calls fn with the document, which lives only during
// the call; the cheap way to read a message that is mapped at once.
template <class Fn>
decltype(auto) WithDocument(std::string_view text, Fn&& fn);
// Starts from T{}, so missing keys leave the record's own defaults. The document is gone by the
// time this returns, so T must not hold std::string_view fields; records that do are read inside
// WithDocument.
template <class T>
T Read(std::string_view text);
// Reads into an existing object: keys the text lacks keep the object's current values.
template <class T>
void ReadInto(std::string_view text, T& out);
// Throws JsonError naming the first field of record T (bases first) that the object holds as null: for
// records where a null must not silently keep the field's default.
template <Record T>
void RefuseNullFields(const boost::json::object& object, const JsonPath& path = {});

namespace detail {

// False for every T but dependent on it, so the static_assert in a chain's last branch fires only
// when a type really falls through to that branch.
template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

// FromValue relies on these containers having clear() and an emplace_back() that returns the new
// element; a container added here needs both.
template <class T>
struct IsSequence : std::false_type {};
template <class U, class A>
struct IsSequence<std::vector<U, A>> : std::true_type {};
template <class U, class A>
struct IsSequence<std::list<U, A>> : std::true_type {};
template <class U, class A>
struct IsSequence<std::deque<U, A>> : std::true_type {};

// Built-in arrays are not matched here; the chains test them beside this trait with
// std::is_array_v.
template <class T>
struct IsStdArray : std::false_type {};
template <class U, std::size_t N>
struct IsStdArray<std::array<U, N>> : std::true_type {};

// Both kinds become JSON objects. A std::map is written in key order, an unordered_map in whatever
// order it iterates, so its text is not stable enough to compare.
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// bool is left out because it has a JSON kind of its own. The character types stay in, so a lone
// char travels as a number.
template <class T>
concept Integer = std::is_integral_v<T> && !std::same_as<T, bool>;

// Types written as JSON strings besides std::string. The two pointer types can only be written:
// FromValue has no branch for them and refuses to compile.
template <class T>
concept Text = std::same_as<T, std::string_view> || std::same_as<T, const char*> || std::same_as<T, char*> ||
    (std::is_array_v<T>&& std::same_as<std::remove_cv_t<std::remove_extent_t<T>>, char>);

// The result borrows the characters of value and copies nothing, so it must be used while value
// lives.
template <class T>
std::string_view AsText(const T& value) {
    if constexpr (std::is_array_v<T>) {
        // up to the terminating zero, never past the array
        const auto* end = std::find(std::begin(value), std::end(value), '\0');
        return std::string_view(std::begin(value), static_cast<std::size_t>(end - std::begin(value)));
    } else if constexpr (std::same_as<T, std::string_view>) {
        return value;
    } else {
        // A string_view cannot be built from a null pointer, so null counts as empty text; it is
        // written as an empty string, not as a JSON null.
        return value == nullptr ? std::string_view() : std::string_view(value);
    }
}

// Error reporting stays out of line: it is the only place that builds texts.
[[noreturn]] void ThrowMismatch(const JsonPath& path, std::string_view expected,
                                const boost::json::value& got);
// The bounds differ in type so that one function covers every integer: min may be negative, and
// max may reach 18446744073709551615 for a uint64_t.
[[noreturn]] void ThrowOutOfRange(const JsonPath& path, const boost::json::value& got, std::int64_t min,
                                  std::uint64_t max);
[[noreturn]] void ThrowTooManyElements(const JsonPath& path, std::size_t capacity, std::size_t got);
[[noreturn]] void ThrowBadKey(const JsonPath& path, std::string_view key);
// The returned document keeps its contents in storage. When storage wraps a plain memory resource,
// as in WithDocument, it does not own it, so the resource must outlive the document.
boost::json::value ParseText(std::string_view text, boost::json::storage_ptr storage);

// Memory for the document of one parse, kept by the thread between parses, so that parsing a large message
// allocates nothing once the thread has seen one like it. A parse while another document of the thread is
// still in use (a handler that parses inside a handler) gets its own memory.
class ScratchLease {
public:
    // Texts of up to 1 MiB take the first idle one of the thread's two slots and grow its block if
    // needed, to 4 MiB at most. A larger text, or a third lease held at once, uses the buffer
    // inside this object and then the heap.
    explicit ScratchLease(std::size_t textSize);
    // Releases all the memory the document used, so the document must be destroyed first. A slot
    // also notes how much was requested beyond its block, which sizes the next lease, and becomes
    // idle again. Slots belong to the thread, so a lease must end on the thread that made it.
    ~ScratchLease();
    // A copy would mark the same slot idle twice, and resource_ may point into this very object.
    // Deleting the copies also rules out moves.
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    // The document's memory: the kept block first, then blocks counted for the next lease to keep.
    boost::json::memory_resource* resource() { return resource_; }

    struct Slot;

private:
    // Null when the lease works from its own memory; the destructor then has no slot to give back.
    Slot* slot_ = nullptr;
    boost::json::memory_resource* resource_ = nullptr;
    // First memory of a lease without a slot. It makes every lease over 4 KiB in size, wherever it
    // lives.
    unsigned char local_[4096];
    // Holds a value only when there is no slot. It hands out local_ first, so it is declared after
    // it and goes away before it.
    std::optional<boost::json::monotonic_resource> localResource_;
};

inline std::string_view View(boost::json::string_view text) {
    return std::string_view(text.data(), text.size());
}

// Accepts any JSON number that is whole and fits I, whichever of the parser's three number kinds
// holds it. A wrong kind or a fraction is a mismatch; a whole number that does not fit breaks out
// of the switch to the range error. On a throw, out is unchanged.
template <class I>
void ReadInteger(const boost::json::value& json, I& out, const JsonPath& path) {
    using Limits = std::numeric_limits<I>;
    switch (json.kind()) {
        case boost::json::kind::int64: {
            const std::int64_t number = json.get_int64();
            bool fits = false;
            if constexpr (Limits::is_signed) {
                fits = number >= static_cast<std::int64_t>(Limits::min()) &&
                       number <= static_cast<std::int64_t>(Limits::max());
            } else {
                // The sign is tested before the cast: as a uint64_t, -1 would be
                // 18446744073709551615 and pass the limit of a 64-bit field.
                fits = number >= 0 &&
                       static_cast<std::uint64_t>(number) <= static_cast<std::uint64_t>(Limits::max());
            }
            if (fits) {
                out = static_cast<I>(number);
                return;
            }
            break;
        }
        case boost::json::kind::uint64: {
            const std::uint64_t number = json.get_uint64();
            if (number <= static_cast<std::uint64_t>(Limits::max())) {
                out = static_cast<I>(number);
                return;
            }
            break;
        }
        case boost::json::kind::double_: {
            // Integral doubles ("3.0", "1e3") are accepted; fractions are not.
            const double number = json.get_double();
            // 2.5 stops here. NaN does too, since it never equals itself, while an infinity goes
            // on and fails the range test below.
            if (std::trunc(number) != number) {
                ThrowMismatch(path, "integer", json);
            }
            constexpr double low = static_cast<double>(Limits::min());
            // The bound is exclusive because the maximum of a 64-bit type has no exact double. For
            // int32_t this is 2147483648.0; for int64_t the maximum already rounds up to 2^63 and
            // adding 1.0 changes nothing. Testing with <= would let 2^63 through to a cast whose
            // result is undefined.
            constexpr double high = static_cast<double>(Limits::max()) + 1.0;  // exactly 2^digits
            if (number >= low && number < high) {
                out = static_cast<I>(number);
                return;
            }
            break;
        }
        default:
            ThrowMismatch(path, "integer", json);
    }
    // Reached only by whole numbers that do not fit: 300 read into a uint8_t reports the range
    // 0..255.
    ThrowOutOfRange(path, json, static_cast<std::int64_t>(Limits::min()),
                    static_cast<std::uint64_t>(Limits::max()));
}

template <class F>
void ReadFloating(const boost::json::value& json, F& out, const JsonPath& path) {
    double number = 0.0;
    switch (json.kind()) {
        case boost::json::kind::int64:
            number = static_cast<double>(json.get_int64());
            break;
        case boost::json::kind::uint64:
            // Integers beyond 2^53 round to the nearest double, here and in the signed case:
            // 9007199254740993 becomes 9007199254740992.
            number = static_cast<double>(json.get_uint64());
            break;
        case boost::json::kind::double_:
            number = json.get_double();
            break;
        default:
            ThrowMismatch(path, "number", json);
    }
    if constexpr (sizeof(F) < sizeof(double)) {
        // A finite number too large for a float, such as 1e39, is refused rather than narrowed.
        // Infinities pass unchanged, and numbers too small for a float are not refused but lose
        // precision or become zero.
        if (std::isfinite(number) && std::fabs(number) > static_cast<double>(std::numeric_limits<F>::max())) {
            ThrowMismatch(path, "number in float range", json);
        }
    }
    out = static_cast<F>(number);
}

// Widens a float through its shortest text, so 0.1f becomes the double 0.1 and not 0.10000000149011612.
inline double WidenFloat(float value) {
    // The shortest text of a float takes about 15 characters at most, so to_chars cannot run out
    // of room and its error code is not looked at.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double wide = 0.0;
    std::from_chars(buffer, written.ptr, wide);
    return wide;
}

template <class K>
K ReadKey(std::string_view key, const JsonPath& path) {
    if constexpr (std::same_as<K, std::string>) {
        return K(key);
    } else {
        static_assert(Integer<K>, "map keys are texts or integers");
        K number{};
        const auto parsed = std::from_chars(key.data(), key.data() + key.size(), number);
        // The number must fill the whole key: "12a" stops early, while "", " 5" and "+5" do not
        // start as a number. "300" for a uint8_t key fails as out of range. Leading zeros are
        // accepted, so "007" gives 7.
        if (parsed.ec != std::errc() || parsed.ptr != key.data() + key.size()) {
            ThrowBadKey(path, key);
        }
        return number;
    }
}

template <class K>
void WriteKey(std::string& out, const K& key) {
    if constexpr (std::same_as<K, std::string>) {
        JsonWriter::AppendString(out, key);
    } else {
        // JSON keys must be strings, so the key 7 is written as "7" in quotes; digits and a minus
        // sign need no escaping.
        static_assert(Integer<K>, "map keys are texts or integers");
        out += '"';
        JsonWriter::AppendInteger(out, key);
        out += '"';
    }
}

// The key as ToValue stores it. It must spell keys as WriteKey does, without the quotes, so that a
// document and directly written text carry the same names.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::same_as<K, std::string>) {
        return key;
    } else {
        static_assert(Integer<K>, "map keys are texts or integers");
        return std::to_string(key);
    }
}

// A field named after a C++ keyword carries a trailing underscore (`friend_`); its JSON key has none.
constexpr std::string_view KeyOf(std::string_view field) {
    // Drops one underscore at most: "friend_" gives "friend", "a__" gives "a_", and a lone "_"
    // stays, since an empty key would be left otherwise. Reading and writing both go through here,
    // which keeps their names equal.
    return field.size() > 1 && field.back() == '_' ? field.substr(0, field.size() - 1) : field;
}

// Walks the record's fields and looks each one up in the object, not the other way round. That is
// why unknown keys go unnoticed, missing ones leave their field alone, and the order of keys in
// the text does not matter.
template <class T>
void ReadFields(const boost::json::object& object, T& out, const JsonPath& path) {
    // Base fields are looked up in the same object: inheritance is flat in JSON, not nested under
    // a key.
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>(
        [&](auto base) { ReadFields(object, static_cast<typename decltype(base)::type&>(out), path); });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) {
            constexpr std::string_view name = KeyOf(decltype(member)::name);
            if (const auto it = object.find(name); it != object.end()) {
                FromValue(it->value(), out.*member.pointer, path.Field(name));
            }
        });
}

// first is shared by reference across the whole chain of bases, so the comma between the last base
// field and the first derived one comes out right: {"id":1,"lost":2}. A base without fields leaves
// it true and adds no comma.
template <class T>
void WriteFields(std::string& out, const T& value, bool& first) {
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto base) {
        WriteFields(out, static_cast<const typename decltype(base)::type&>(value), first);
    });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) {
            constexpr std::string_view name = KeyOf(decltype(member)::name);
            out += first ? "\"" : ",\"";
            first = false;
            // Written without escaping, since a C++ field name holds no quotes or control
            // characters.
            out += name;
            out += "\":";
            WriteTo(out, value.*member.pointer);
        });
}

template <class T>
void BuildFields(boost::json::object& object, const T& value) {
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>(
        [&](auto base) { BuildFields(object, static_cast<const typename decltype(base)::type&>(value)); });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) {
            constexpr std::string_view name = KeyOf(decltype(member)::name);
            // emplace keeps the value already there when the key exists, while WriteFields would
            // write the key twice. Keys must therefore be unique across a record and its bases for
            // the two to agree.
            object.emplace(name, ToValue(value.*member.pointer));
        });
}

}  // namespace detail

// Builds a document that owns copies of everything in value, texts included. When only text is
// wanted, WriteTo gives it without this intermediate step.
template <class T>
boost::json::value ToValue(const T& value) {
    if constexpr (std::same_as<T, boost::json::value> || std::same_as<T, boost::json::object> ||
                  std::same_as<T, boost::json::array>) {
        return boost::json::value(value);
    } else if constexpr (std::same_as<T, bool>) {
        return boost::json::value(value);
    } else if constexpr (detail::Integer<T>) {
        if constexpr (std::is_signed_v<T>) {
            return boost::json::value(static_cast<std::int64_t>(value));
        } else {
            return boost::json::value(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        // JSON has no NaN or infinity, so they become null; reading that null back keeps whatever
        // the field held.
        if (!std::isfinite(value)) {
            return boost::json::value(nullptr);
        }
        if constexpr (std::same_as<T, float>) {
            return boost::json::value(detail::WidenFloat(value));
        } else {
            // A long double narrows to double here, the only floating type a document stores.
            return boost::json::value(static_cast<double>(value));
        }
    } else if constexpr (std::is_enum_v<T>) {
        return ToValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::same_as<T, std::string>) {
        return boost::json::value(boost::json::string_view(value.data(), value.size()));
    } else if constexpr (detail::Text<T>) {
        const std::string_view text = detail::AsText(value);
        return boost::json::value(boost::json::string_view(text.data(), text.size()));
    } else if constexpr (detail::IsOptional<T>::value || detail::IsSharedPtr<T>::value) {
        return value ? ToValue(*value) : boost::json::value(nullptr);
    } else if constexpr (detail::IsSequence<T>::value || detail::IsStdArray<T>::value || std::is_array_v<T>) {
        boost::json::array array;
        array.reserve(std::size(value));
        for (const auto& element : value) {
            // Iterating a vector<bool> yields proxies, for which no branch exists; the cast turns
            // each into a real bool. For other containers it only binds to the element and copies
            // nothing.
            array.push_back(ToValue(static_cast<const std::ranges::range_value_t<T>&>(element)));
        }
        return boost::json::value(std::move(array));
    } else if constexpr (detail::IsMap<T>::value) {
        boost::json::object object;
        object.reserve(value.size());
        for (const auto& [key, element] : value) {
            object.emplace(detail::KeyText(key), ToValue(element));
        }
        return boost::json::value(std::move(object));
    } else if constexpr (Record<T>) {
        boost::json::object object;
        detail::BuildFields(object, value);
        return boost::json::value(std::move(object));
    } else {
        static_assert(detail::kUnsupported<T>, "type not supported by the JSON mapper (describe records)");
    }
}

// A throw can leave out half read: fields and elements before the failing one already hold their
// new values. Callers that need all or nothing should read into a fresh object.
template <class T>
void FromValue(const boost::json::value& json, T& out, const JsonPath& path) {
    // Tested before the null check below, because here a null is a value to store and not a reason
    // to keep the old one.
    if constexpr (std::same_as<T, boost::json::value>) {
        out = json;
        return;
    } else {
        // Handled once for all other types, ahead of the kind checks, so null is never a mismatch,
        // whether a number, a list or a record was expected.
        if (json.is_null()) {
            if constexpr (detail::IsOptional<T>::value || detail::IsSharedPtr<T>::value) {
                out.reset();
            }
            return;
        }
        if constexpr (std::same_as<T, boost::json::object>) {
            if (!json.is_object()) {
                detail::ThrowMismatch(path, "object", json);
            }
            out = json.get_object();
        } else if constexpr (std::same_as<T, boost::json::array>) {
            if (!json.is_array()) {
                detail::ThrowMismatch(path, "array", json);
            }
            out = json.get_array();
        } else if constexpr (std::same_as<T, bool>) {
            if (!json.is_bool()) {
                detail::ThrowMismatch(path, "bool", json);
            }
            out = json.get_bool();
        } else if constexpr (detail::Integer<T>) {
            detail::ReadInteger(json, out, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            detail::ReadFloating(json, out, path);
        } else if constexpr (std::is_enum_v<T>) {
            // Only the range of the underlying type is checked. A number that matches no
            // enumerator is stored as it is, so code that switches on the field must expect
            // unknown values.
            std::underlying_type_t<T> number{};
            detail::ReadInteger(json, number, path);
            out = static_cast<T>(number);
        } else if constexpr (std::same_as<T, std::string>) {
            if (!json.is_string()) {
                detail::ThrowMismatch(path, "string", json);
            }
            const auto& text = json.get_string();
            out.assign(text.data(), text.size());
        } else if constexpr (std::same_as<T, std::string_view>) {
            // borrowed from the document: valid only while it lives (inside WithDocument)
            if (!json.is_string()) {
                detail::ThrowMismatch(path, "string", json);
            }
            out = detail::View(json.get_string());
        } else if constexpr (detail::IsOptional<T>::value) {
            // Drops the old value first, so keys missing from the object take the defaults of a
            // new one. A plain record field is read in place instead and keeps its earlier values.
            out.emplace();
            FromValue(json, *out, path);
        } else if constexpr (detail::IsSharedPtr<T>::value) {
            // Always a fresh object: the old one may be shared with someone else.
            auto fresh = std::make_shared<typename T::element_type>();
            FromValue(json, *fresh, path);
            // Assigned only once the read has succeeded, so after a throw out still points to its
            // old object.
            out = std::move(fresh);
        } else if constexpr (detail::IsSequence<T>::value) {
            if (!json.is_array()) {
                detail::ThrowMismatch(path, "array", json);
            }
            const auto& array = json.get_array();
            // Lists are replaced, never merged, also when reading into an existing object.
            out.clear();
            // Of the sequences handled here only vector can reserve; list and deque skip this.
            if constexpr (requires { out.reserve(array.size()); }) {
                out.reserve(array.size());
            }
            for (std::size_t i = 0; i < array.size(); ++i) {
                if constexpr (std::same_as<typename T::value_type, bool>) {
                    bool element = false;  // vector<bool> has no element to read into
                    FromValue(array[i], element, path.Index(i));
                    out.push_back(element);
                } else {
                    // A null element keeps its place with a default value: [1,null,3] read into a
                    // vector<int> gives 1, 0, 3.
                    FromValue(array[i], out.emplace_back(), path.Index(i));
                }
            }
        } else if constexpr (detail::IsStdArray<T>::value || std::is_array_v<T>) {
            if (!json.is_array()) {
                detail::ThrowMismatch(path, "array", json);
            }
            const auto& array = json.get_array();
            // Checked before any element is read, so a list that is too long changes nothing. A
            // shorter one is accepted and leaves the rest alone: [7] read into {1,2,3} gives
            // {7,2,3}.
            if (array.size() > std::size(out)) {
                detail::ThrowTooManyElements(path, std::size(out), array.size());
            }
            for (std::size_t i = 0; i < array.size(); ++i) {
                FromValue(array[i], out[i], path.Index(i));
            }
        } else if constexpr (detail::IsMap<T>::value) {
            if (!json.is_object()) {
                detail::ThrowMismatch(path, "object", json);
            }
            const auto& object = json.get_object();
            out.clear();
            for (const auto& member : object) {
                const std::string_view key = detail::View(member.key());
                const JsonPath at = path.Key(key);
                // Different texts can name one integer key: "1" and "01" share an entry, and the
                // later value is read over what the earlier one left there. The path already
                // includes the key, so a bad key is reported with its own name.
                FromValue(member.value(), out[detail::ReadKey<typename T::key_type>(key, at)], at);
            }
        } else if constexpr (Record<T>) {
            if (!json.is_object()) {
                detail::ThrowMismatch(path, "object", json);
            }
            detail::ReadFields(json.get_object(), out, path);
        } else {
            static_assert(detail::kUnsupported<T>,
                          "type not supported by the JSON mapper (describe records)");
        }
    }
}

template <class T>
void FromValue(const boost::json::value& json, T& out) {
    FromValue(json, out, JsonPath());
}

// Appends directly, without building a document, and leaves what out already holds. Its branches
// must map each type to the same JSON as those of ToValue.
template <class T>
void WriteTo(std::string& out, const T& value) {
    if constexpr (std::same_as<T, boost::json::value>) {
        JsonWriter::AppendValue(out, value);
    } else if constexpr (std::same_as<T, boost::json::object>) {
        JsonWriter::AppendObject(out, value);
    } else if constexpr (std::same_as<T, boost::json::array>) {
        JsonWriter::AppendArray(out, value);
    } else if constexpr (std::same_as<T, bool>) {
        JsonWriter::AppendBool(out, value);
    } else if constexpr (detail::Integer<T>) {
        JsonWriter::AppendInteger(out, value);
    } else if constexpr (std::same_as<T, float>) {
        JsonWriter::AppendNumber(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        JsonWriter::AppendNumber(out, static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        JsonWriter::AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::same_as<T, std::string>) {
        JsonWriter::AppendString(out, value);
    } else if constexpr (detail::Text<T>) {
        JsonWriter::AppendString(out, detail::AsText(value));
    } else if constexpr (detail::IsOptional<T>::value || detail::IsSharedPtr<T>::value) {
        if (value) {
            WriteTo(out, *value);
        } else {
            JsonWriter::AppendNull(out);
        }
    } else if constexpr (detail::IsSequence<T>::value || detail::IsStdArray<T>::value || std::is_array_v<T>) {
        out += '[';
        // The comma goes before each element except the first, so an empty sequence gives [] and
        // two elements give [1,2] with no trailing comma.
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            // vector<bool> hands out proxies; read each element as its value type
            WriteTo(out, static_cast<const std::ranges::range_value_t<T>&>(element));
        }
        out += ']';
    } else if constexpr (detail::IsMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            detail::WriteKey(out, key);
            out += ':';
            WriteTo(out, element);
        }
        out += '}';
    } else if constexpr (Record<T>) {
        out += '{';
        bool first = true;
        detail::WriteFields(out, value, first);
        out += '}';
    } else {
        static_assert(detail::kUnsupported<T>, "type not supported by the JSON mapper (describe records)");
    }
}

template <class T>
std::string Write(const T& value) {
    std::string out;
    WriteTo(out, value);
    return out;
}

template <class Fn>
decltype(auto) WithDocument(std::string_view text, Fn&& fn) {
    // Declared before the document so that it is destroyed after it: the document's memory belongs
    // to the lease. Swapping the two lines would free that memory under a live document.
    detail::ScratchLease scratch(text.size());
    const boost::json::value document = detail::ParseText(text, boost::json::storage_ptr(scratch.resource()));
    // The result has exactly the type fn returns, references included, so fn must not return a
    // reference or a view into the document, which dies here.
    return std::forward<Fn>(fn)(document);
}

template <class T>
T Read(std::string_view text) {
    return WithDocument(text, [](const boost::json::value& document) {
        T out{};
        FromValue(document, out);
        return out;
    });
}

// Looks at the parsed object and not at a filled record, where a null can no longer be told from a
// missing key. Missing keys pass, optional fields are refused like the others, and nested records
// are not searched.
template <Record T>
void RefuseNullFields(const boost::json::object& object, const JsonPath& path) {
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>(
        [&](auto base) { RefuseNullFields<typename decltype(base)::type>(object, path); });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) {
            constexpr std::string_view name = detail::KeyOf(decltype(member)::name);
            if (const auto it = object.find(name); it != object.end() && it->value().is_null()) {
                detail::ThrowMismatch(path.Field(name), "a value", it->value());
            }
        });
}

// Nested records merge field by field, while lists, maps, optionals and shared pointers are
// replaced. The text null leaves a record unchanged, and a mismatch can leave it partly updated.
template <class T>
void ReadInto(std::string_view text, T& out) {
    WithDocument(text, [&out](const boost::json::value& document) { FromValue(document, out); });
}

}  // namespace engine::json
