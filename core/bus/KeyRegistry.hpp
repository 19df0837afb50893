#pragma once
// Event key texts interned to small ids, so the bus indexes its table instead of hashing texts.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Id of an interned key text; 0 is no key.
using EventId = std::uint32_t;

class KeyRegistry {
public:
    // The id of the text, interning it on first sight. Safe from any thread.
    static EventId Intern(std::string_view text);
    // The id of an already interned text, or 0.
    static EventId Find(std::string_view text);
    // Find, remembered per thread by where the text lives: a text key named at a call site is looked up
    // in the registry once and then costs one compare of the text.
    static EventId FindCached(std::string_view text);
    // The text of an id (empty for 0 or an unknown id); the reference stays valid for the process.
    static const std::string& Text(EventId id);

private:
    struct Slot;
    static constexpr std::size_t kSlots = 64;
    static std::size_t Index(std::string_view text) {
        return ((reinterpret_cast<std::uintptr_t>(text.data()) >> 3) ^ text.size()) & (kSlots - 1);
    }
    static EventId FindAndRemember(std::string_view text, Slot& slot);
    static thread_local constinit std::array<Slot, kSlots> cache_;
};

struct KeyRegistry::Slot {
    const char* data = nullptr;
    const std::string* text = nullptr;  // the registry's own copy, valid for the process
    std::uint32_t size = 0;
    EventId id = 0;
};
inline thread_local constinit std::array<KeyRegistry::Slot, KeyRegistry::kSlots> KeyRegistry::cache_{};

namespace key_detail {
// Equal texts of one length; keys of 8 to 16 bytes take two overlapping word compares and no call.
inline bool SameText(const char* a, const char* b, std::size_t size) {
    if (size < 8 || size > 16) {
        return std::memcmp(a, b, size) == 0;
    }
    std::uint64_t a0, b0, a1, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + size - 8, 8);
    std::memcpy(&b1, b + size - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}
}  // namespace key_detail

inline EventId KeyRegistry::FindCached(std::string_view text) {
    Slot& slot = cache_[Index(text)];
    if (slot.data == text.data() && slot.size == text.size() && slot.text &&
        key_detail::SameText(slot.text->data(), text.data(), text.size())) [[likely]] {
        return slot.id;
    }
    return FindAndRemember(text, slot);
}
