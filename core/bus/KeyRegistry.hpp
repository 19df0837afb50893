#pragma once
// Event key texts interned to small ids, so the bus indexes its table instead of hashing texts.
#include <cstdint>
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
    // The text of an id (empty for 0 or an unknown id); the reference stays valid for the process.
    static const std::string& Text(EventId id);
};
