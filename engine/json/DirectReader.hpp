#pragma once
// Records read straight from the parser's events, with no document in between: the cheap road for the
// records the server sends (JsonHelper::ToObject). It takes only texts it reads exactly as FromValue reads
// their document, and gives up on anything else: a mismatch, a syntax error, a key met twice, a shape it
// does not read (JSON values kept as such, borrowed texts, vector<bool>, a record whose fields share a
// key). The caller then reads through the document, which also words the error, so both roads always
// agree.
//
//     if (auto record = engine::json::direct::TryRead<std::shared_ptr<ArmyView>>(text)) { use *record; }
#include "engine/json/JsonMapper.hpp"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json::direct {

enum class Outcome : std::uint8_t {
    OK,
    GIVE_UP,      // this text: read it through the document
    UNSUPPORTED,  // this type: every text of it reads through the document
};

struct Ops;

// Where the next value goes; no ops: the value is skipped (an unknown key).
struct Slot {
    const Ops* ops = nullptr;
    void* target = nullptr;
};

enum class FrameKind : std::uint8_t { RECORD, MAP, SEQUENCE, FIXED, SKIP };

// An open object or array.
struct Frame {
    static constexpr std::size_t kSeenWords = 4;  // fields a record may have: 64 per word

    FrameKind kind = FrameKind::SKIP;
    const Ops* ops = nullptr;  // the container's own
    void* target = nullptr;
    std::size_t count = 0;  // fixed arrays: elements so far; records: where to look for the next key
    Slot pending;           // objects: where the value after the last key goes
    std::array<std::uint64_t, kSeenWords> seen{};  // records: fields met so far
};

// What a type does with each event. A container's ops also answer for its keys or elements.
struct Ops {
    Outcome (*scalar)(void* target, const boost::json::value& value);  // a number, a boolean, null
    Outcome (*text)(void* target, std::string_view part, bool first);  // one part of a string
    Outcome (*open)(void* target, bool object, Frame& frame);          // '{' or '['
    Outcome (*key)(Frame& frame, std::string_view key, Slot& slot);
    Outcome (*element)(Frame& frame, Slot& slot);
};

// Reads text into root; on anything but OK the root's value is unspecified.
Outcome Read(std::string_view text, Slot root);

// Cross-checking builds: the two roads read text differently; prints both and aborts.
[[noreturn]] void CrossCheckFailed(std::string_view text, std::string_view direct, std::string_view document);

namespace detail {

using engine::json::detail::IsMap;
using engine::json::detail::IsOptional;
using engine::json::detail::IsSequence;
using engine::json::detail::IsSharedPtr;
using engine::json::detail::IsStdArray;

template <class T>
const Ops& OpsOf();

template <class T>
Slot SlotOf(T& value) {
    return Slot{&OpsOf<T>(), &value};
}

template <class T>
struct IsBoolSequence : std::false_type {};
template <template <class...> class S, class A>
struct IsBoolSequence<S<bool, A>> : IsSequence<S<bool, A>> {};

template <class T>
constexpr bool kUnreadable = std::same_as<T, boost::json::value> || std::same_as<T, boost::json::object> ||
                             std::same_as<T, boost::json::array> || std::same_as<T, std::string_view> ||
                             engine::json::detail::Text<T> || IsBoolSequence<T>::value;

// ---- records: a key table per type, bases first as FromValue reads them

struct Field {
    std::string_view key;
    Slot (*slot)(void* record);
};

struct RecordTable {
    std::vector<Field> fields;
    bool readable = true;  // false: two fields share a key, or more than the frame can track
};

template <class T, class Owner, class Member>
Slot FieldSlot(void* record) {
    Owner& owner = *static_cast<T*>(record);
    return SlotOf(owner.*Member::pointer);
}

template <class T, class Owner>
void AddFields(RecordTable& table) {
    boost::mp11::mp_for_each<boost::describe::describe_bases<Owner, boost::describe::mod_public>>(
        [&](auto base) { AddFields<T, typename decltype(base)::type>(table); });
    boost::mp11::mp_for_each<boost::describe::describe_members<Owner, boost::describe::mod_public>>(
        [&](auto member) {
            using Member = decltype(member);
            table.fields.push_back(
                {engine::json::detail::KeyOf(Member::name), &FieldSlot<T, Owner, Member>});
        });
}

RecordTable Finish(RecordTable table);

template <class T>
const RecordTable& TableOf() {
    static const RecordTable table = [] {
        RecordTable built;
        AddFields<T, T>(built);
        return Finish(std::move(built));
    }();
    return table;
}

// Finds key among the table's fields and marks it met; GIVE_UP for a field met twice.
Outcome FindField(const RecordTable& table, Frame& frame, std::string_view key, Slot& slot);

// ---- the events of one type

template <class T>
Outcome Scalar(void* target, const boost::json::value& value) {
    if constexpr (kUnreadable<T>) {
        return Outcome::UNSUPPORTED;
    } else {
        try {
            engine::json::FromValue(value, *static_cast<T*>(target), JsonPath());
            return Outcome::OK;
        } catch (const JsonError&) {
            return Outcome::GIVE_UP;
        }
    }
}

template <class T>
Outcome Text(void* target, std::string_view part, bool first) {
    T& out = *static_cast<T*>(target);
    if constexpr (kUnreadable<T>) {
        return Outcome::UNSUPPORTED;
    } else if constexpr (std::same_as<T, std::string>) {
        if (first) {
            out.clear();
        }
        out.append(part);
        return Outcome::OK;
    } else if constexpr (IsOptional<T>::value) {
        if (first) {
            out.emplace();
        }
        return OpsOf<typename T::value_type>().text(&*out, part, first);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (first) {
            out = std::make_shared<typename T::element_type>();
        }
        return OpsOf<typename T::element_type>().text(out.get(), part, first);
    } else {
        return Outcome::GIVE_UP;
    }
}

template <class T>
Outcome Open(void* target, bool object, Frame& frame) {
    T& out = *static_cast<T*>(target);
    frame = Frame{};
    frame.ops = &OpsOf<T>();
    frame.target = target;
    if constexpr (kUnreadable<T>) {
        return Outcome::UNSUPPORTED;
    } else if constexpr (IsOptional<T>::value) {
        out.emplace();
        return OpsOf<typename T::value_type>().open(&*out, object, frame);
    } else if constexpr (IsSharedPtr<T>::value) {
        // always a fresh object, as FromValue makes: the old one may be shared
        out = std::make_shared<typename T::element_type>();
        return OpsOf<typename T::element_type>().open(out.get(), object, frame);
    } else if constexpr (IsSequence<T>::value) {
        if (object) {
            return Outcome::GIVE_UP;
        }
        out.clear();
        frame.kind = FrameKind::SEQUENCE;
        return Outcome::OK;
    } else if constexpr (IsStdArray<T>::value || std::is_array_v<T>) {
        if (object) {
            return Outcome::GIVE_UP;
        }
        frame.kind = FrameKind::FIXED;
        return Outcome::OK;
    } else if constexpr (IsMap<T>::value) {
        if (!object) {
            return Outcome::GIVE_UP;
        }
        out.clear();
        frame.kind = FrameKind::MAP;
        return Outcome::OK;
    } else if constexpr (Record<T>) {
        if (!object) {
            return Outcome::GIVE_UP;
        }
        if (!TableOf<T>().readable) {
            return Outcome::UNSUPPORTED;
        }
        frame.kind = FrameKind::RECORD;
        return Outcome::OK;
    } else {
        return Outcome::GIVE_UP;
    }
}

template <class T>
Outcome Key(Frame& frame, std::string_view key, Slot& slot) {
    if constexpr (IsMap<T>::value) {
        T& out = *static_cast<T*>(frame.target);
        typename T::key_type mapped{};
        try {
            mapped = engine::json::detail::ReadKey<typename T::key_type>(key, JsonPath());
        } catch (const JsonError&) {
            return Outcome::GIVE_UP;
        }
        // a key met twice (or "1" and "01"): the document's reading decides
        const auto [at, inserted] = out.try_emplace(std::move(mapped));
        if (!inserted) {
            return Outcome::GIVE_UP;
        }
        slot = SlotOf(at->second);
        return Outcome::OK;
    } else if constexpr (Record<T>) {
        return FindField(TableOf<T>(), frame, key, slot);
    } else {
        return Outcome::GIVE_UP;
    }
}

template <class T>
Outcome Element(Frame& frame, Slot& slot) {
    T& out = *static_cast<T*>(frame.target);
    if constexpr (kUnreadable<T>) {
        return Outcome::UNSUPPORTED;
    } else if constexpr (IsSequence<T>::value) {
        slot = SlotOf(out.emplace_back());
        return Outcome::OK;
    } else if constexpr (IsStdArray<T>::value || std::is_array_v<T>) {
        if (frame.count >= std::size(out)) {
            return Outcome::GIVE_UP;
        }
        slot = SlotOf(out[frame.count++]);
        return Outcome::OK;
    } else {
        return Outcome::GIVE_UP;
    }
}

template <class T>
const Ops& OpsOf() {
    static constexpr Ops ops{&Scalar<T>, &Text<T>, &Open<T>, &Key<T>, &Element<T>};
    return ops;
}

}  // namespace detail

// The value of text read straight from the parser, or none when the text must be read through the
// document. A type found unreadable is not tried again.
template <class T>
std::optional<T> TryRead(std::string_view text) {
    static std::atomic<bool> unreadable{false};
    if (unreadable.load(std::memory_order_relaxed)) {
        return std::nullopt;
    }
    T out{};
    const Outcome outcome = Read(text, detail::SlotOf(out));
    if (outcome == Outcome::OK) {
        return out;
    }
    if (outcome == Outcome::UNSUPPORTED) {
        unreadable.store(true, std::memory_order_relaxed);
    }
    return std::nullopt;
}

}  // namespace engine::json::direct
