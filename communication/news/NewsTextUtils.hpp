#pragma once
// The texts the news cards build themselves: the body's escapes, the comment block's and the poll's fixed
// labels (Russian words with their plural endings when the table's language is Russian, English
// otherwise) and the comment dates.
#include <cstdint>
#include <string>
#include <string_view>

class NewsTextUtils {
public:
    // Resolves backslash escapes (\n, \t, \xHH, \uHHHH, \0oo, \cX, an escaped sign) leniently: a bad
    // sequence stays as it stands, invalid code points and malformed bytes become U+FFFD, so the result is
    // always valid UTF-8.
    static std::string UnescapeBody(std::string_view text);
    // The previous-comments button's label for a pack of n.
    static std::string PreviousCommentsLabel(std::int32_t n);
    // The poll's "n people voted" line.
    static std::string VotesLine(std::int32_t n);
    // A comment's date without a final ".0".
    static std::string CommentDate(std::string_view date);

private:
    static bool Russian();
};
