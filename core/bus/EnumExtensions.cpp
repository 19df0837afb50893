/*
 * Interns keys for enumeration values without a name, so 7 may give "CONNECTION_EVENT_7".
 */
#include "core/bus/EnumExtensions.hpp"

bus_detail::EnumKey EnumExtensions::UnnamedKey(std::string_view fullName, std::int64_t value) {
    std::string text(fullName);
    text += '_';
    text += std::to_string(value);
    const EventId id = KeyRegistry::Intern(text);
    return {id, &KeyRegistry::Text(id)};
}
