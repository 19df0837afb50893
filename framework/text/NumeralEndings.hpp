#pragma once
// Russian plural endings: "1 комментарий", "2 комментария", "5 комментариев".
#include <cstdint>
#include <string>

class NumeralEndings {
public:
    NumeralEndings(std::string word, std::string ending1, std::string ending2to4, std::string ending5andMore);

    // The ending for n, by its last two digits (11 to 19 take the form of 5 and more).
    std::string PutEnding(int64_t n) const;
    std::string PutWord(int64_t n) const { return word + PutEnding(n); }
    std::string PutSpaceAndWord(int64_t n) const { return " " + PutWord(n); }
    std::string PutNumberAndWord(int64_t n) const { return std::to_string(n) + PutSpaceAndWord(n); }
    // The ending for n as a single digit, without looking at the tens.
    std::string endBySingleDigit(int64_t n) const;

    std::string word;
    std::string _1;         // 1, 21, 31...
    std::string _2to4;      // 2 to 4, 22 to 24...
    std::string _5andMore;  // 0, 5 to 20, 25 to 30...
};
