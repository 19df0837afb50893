#pragma once
// The received envelope read by hand: {"commandFamily":1,"command":1023,"data":"..."}. The payload is one
// long JSON string full of escaped quotes, which the general parser walks a byte at a time once it meets
// an escape; here the runs between escapes are copied whole. Only the plain form is taken: the three keys
// spelt without escapes and each at most once, integers without sign trouble, fraction or exponent, a
// string payload, no other keys. Anything else is left to the general parser, which also words the errors.
#include "core/net/CommandFamily.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace EnvelopeReader {

struct Envelope {
    COMMAND_FAMILY commandFamily = COMMAND_FAMILY::LOGIN;
    std::int32_t command = 0;
    // the payload's text: in the envelope's own text when it has no escapes, else in the scratch text
    std::string_view data;
};

// False when the text is not in the plain form (envelope is then unspecified).
bool ReadPlain(std::string_view text, Envelope& envelope, std::string& scratch);

}  // namespace EnvelopeReader
