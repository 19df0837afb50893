/*
 * Picks one of three word endings from a count, either by its last two digits or by the number
 * taken as it stands.
 */
#include "framework/text/NumeralEndings.hpp"

#include <utility>

NumeralEndings::NumeralEndings(std::string word, std::string ending1, std::string ending2to4,
                               std::string ending5andMore)
    : word(std::move(word)),
      _1(std::move(ending1)),
      _2to4(std::move(ending2to4)),
      _5andMore(std::move(ending5andMore)) {}

std::string NumeralEndings::PutEnding(int64_t n) const {
    // Unsigned magnitude: the absolute value of the lowest 64-bit number does not fit a signed one.
    uint64_t rest = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    // 111 becomes 11 and keeps the form for 5 and more, while 121 becomes 21 and then 1. Exactly
    // 100 skips this step, but the next one reduces it to 0.
    if (rest > 100) {
        rest %= 100;
    }
    if (rest > 20) {
        rest %= 10;
    }
    if (rest == 1) {
        return _1;
    }
    if (rest >= 2 && rest <= 4) {
        return _2to4;
    }
    return _5andMore;
}

// Larger and negative numbers take the last form: 21 and -1 both give _5andMore, unlike in
// PutEnding.
std::string NumeralEndings::endBySingleDigit(int64_t n) const {
    if (n == 1) {
        return _1;
    }
    if (n >= 2 && n <= 4) {
        return _2to4;
    }
    return _5andMore;
}
