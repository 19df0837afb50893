/*
 * Turns a request target into a file path or a refusal status, and picks a content type by
 * extension. The target is cut, decoded and split as text first; only then is the file system
 * asked, and the resolved path is compared with the resolved root.
 */
#include "tools/devserver/HttpFiles.hpp"

#include <optional>

namespace Dev {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Decodes once, left to right: "%41" gives 4 * 16 + 1 = 65, "A", while "%252e" gives the text
// "%2e". An escape that is cut short or not hexadecimal fails the entire target.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

HttpFiles::Resolution Refuse(int status, std::string reason) {
    return {status, {}, std::move(reason)};
}

// Component-wise prefix test on normalized absolute paths.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    // Comparing components rather than characters keeps "/srv/www2/a" from passing as inside
    // "/srv/www".
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty() && std::next(r) == root.end()) {
            return true;  // root given with a trailing separator
        }
        if (p == path.end() || *r != *p) {
            return false;
        }
    }
    return true;
}

}  // namespace

HttpFiles::Resolution HttpFiles::Resolve(const std::filesystem::path& root, std::string_view target) {
    // Cut before decoding, so an escaped "%3F" stays part of the file name.
    target = target.substr(0, target.find_first_of("?#"));
    if (!target.starts_with('/')) {
        return Refuse(400, "target is not an absolute path");
    }
    const auto decoded = PercentDecode(target);
    if (!decoded) {
        return Refuse(400, "bad percent escape");
    }
    // Checked after decoding, so "%00" and "%5c" are caught as well.
    if (decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos) {
        return Refuse(403, "forbidden character in path");
    }
    std::filesystem::path relative;
    size_t start = 1;
    // Starts after the leading slash. For "/a//b" the segments are "a", an empty one that is
    // skipped, and "b"; `start` then becomes 6, past the size of 5, and the loop ends.
    while (start <= decoded->size()) {
        const size_t end = std::min(decoded->find('/', start), decoded->size());
        const std::string_view segment = std::string_view(*decoded).substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") {
            continue;
        }
        if (segment == "..") {
            return Refuse(403, "path leaves the served folder");
        }
        relative /= std::string(segment);
    }
    // Comes after the text checks, so a malformed target gets its 400 or 403 even when no folder
    // is served.
    if (root.empty()) {
        return Refuse(404, "no folder is served");
    }
    std::error_code ec;
    const auto base = std::filesystem::canonical(root, ec);
    if (ec) {
        return Refuse(404, "served folder is missing");
    }
    // Resolves symbolic links too, so a link inside the folder cannot lead out of it.
    const auto file = std::filesystem::weakly_canonical(base / relative, ec);
    if (ec || !IsInside(base, file)) {
        return Refuse(403, "path leaves the served folder");
    }
    // weakly_canonical accepts a path that does not exist, so missing files are turned away here,
    // as are directories, including the root itself for "/".
    if (!std::filesystem::is_regular_file(file, ec)) {
        return Refuse(404, "no such file");
    }
    return {200, file, {}};
}

std::string HttpFiles::ContentType(const std::filesystem::path& file) {
    // The comparison is case-sensitive: ".ZIP" falls through to the general binary type.
    const auto ext = file.extension().string();
    if (ext == ".zip") {
        return "application/zip";
    }
    if (ext == ".json") {
        return "application/json";
    }
    if (ext == ".png") {
        return "image/png";
    }
    if (ext == ".txt") {
        return "text/plain; charset=utf-8";
    }
    return "application/octet-stream";
}

}  // namespace Dev
