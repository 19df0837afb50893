#pragma once
// The key of a bus event: an enumeration value (its GetEvent text) or a text. Both name the same table
// entry, so the text "CONNECTION_EVENT_SEND_MESSAGE" and CONNECTION_EVENT::SEND_MESSAGE are one key.
// Enumeration keys carry their interned id; text keys are looked up when used (once per call site). Sixteen
// bytes, so it travels in registers.
#include "core/bus/EnumExtensions.hpp"
#include "core/bus/KeyRegistry.hpp"

#include <cstdint>
#include <string>
#include <string_view>

class EventKey {
public:
    // No key.
    constexpr EventKey() = default;
    template <EventEnum E>
    [[gnu::always_inline]] EventKey(E value) : id_(EnumExtensions::GetEventId(value)) {}
    EventKey(std::string_view text)
        : text_(text.data()), size_(static_cast<std::uint32_t>(text.size())), id_(kUnresolved) {}
    EventKey(const char* text) : EventKey(std::string_view(text)) {}
    EventKey(const std::string& text) : EventKey(std::string_view(text)) {}
    // A key kept as its id (handlers that outlive the text they were given).
    static EventKey FromId(EventId id) {
        EventKey key;
        key.id_ = id;
        return key;
    }

    bool IsNone() const { return id_ == 0 && text_ == nullptr; }
    // The id if the text is interned (0 otherwise); never interns.
    EventId Find() const { return id_ == kUnresolved ? KeyRegistry::FindCached(TextView()) : id_; }
    // The id, interning a new text.
    EventId Intern() const { return id_ == kUnresolved ? KeyRegistry::Intern(TextView()) : id_; }
    // The same key with its id looked up once, for operations that need it several times.
    EventKey Resolved() const {
        EventKey key = *this;
        if (id_ == kUnresolved) {
            key.id_ = KeyRegistry::FindCached(TextView());
        }
        return key;
    }
    std::string_view Text() const {
        return text_ || id_ == 0 ? TextView() : std::string_view(KeyRegistry::Text(id_));
    }

private:
    static constexpr EventId kUnresolved = ~EventId{0};

    std::string_view TextView() const { return text_ ? std::string_view(text_, size_) : std::string_view(); }

    const char* text_ = nullptr;  // text keys only
    std::uint32_t size_ = 0;
    EventId id_ = 0;
};
