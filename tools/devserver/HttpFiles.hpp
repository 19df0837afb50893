#pragma once
// Maps a request target to a file under the served folder, refusing anything that would leave it.
#include <filesystem>
#include <string>
#include <string_view>

namespace Dev {

class HttpFiles {
public:
    struct Resolution {
        int status = 404;  // 200 with `file` set, else 400, 403 or 404
        std::filesystem::path file;
        std::string reason;
    };

    // `target` is the request target ("/Android/bundle.zip?x=1"); percent escapes are decoded before
    // the path is checked, so "%2e%2e" is refused like "..".
    static Resolution Resolve(const std::filesystem::path& root, std::string_view target);
    static std::string ContentType(const std::filesystem::path& file);
};

}  // namespace Dev
