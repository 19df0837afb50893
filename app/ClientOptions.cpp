/*
 * Turns the command line, and optionally a settings file, into one ClientOptions value. Parse
 * splits each argument into key and value and passes them to Set, which validates and stores them;
 * ApplySettingsFile feeds the file's lines through the same Set. The file is applied after all
 * arguments, and Set remembers the keys given on the command line so that the file cannot override
 * them. The first error stops the parse and is reported through the error string.
 */
#include "app/ClientOptions.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>

namespace {

// The whole text must be a decimal number from 1 to 65535, and port is left untouched otherwise.
// "8080" passes, while "0", "65536", "80a" and an empty text fail.
bool ParsePort(const std::string& text, uint16_t& port) {
    unsigned value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value == 0 || value > 65535) {
        return false;
    }
    port = static_cast<uint16_t>(value);
    return true;
}

// Strips the carriage return too, so settings files with Windows line ends work. Blanks inside the
// text stay.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::string ClientOptions::Usage() {
    return "usage: client [--server HOST:PORT] [--transport tcp|ws] [--data-dir DIR] [--bundles URL-or-DIR]\n"
           "              [--device-id ID] [--run-seconds S] [--screenshot FILE] [--log-file FILE]\n"
           "              [--settings FILE] [--input-script FILE] [--headless]\n";
}

bool ClientOptions::Set(const std::string& key, const std::string& value, bool fromFile, std::string& error) {
    // A file value that loses to the command line is skipped before validation, so even a
    // malformed one is no error.
    if (fromFile &&
        std::find(givenOnCommandLine_.begin(), givenOnCommandLine_.end(), key) != givenOnCommandLine_.end()) {
        return true;
    }
    if (!fromFile) {
        givenOnCommandLine_.push_back(key);
    }
    if (key == "server") {
        // The last colon separates the port, so "[::1]:9000" gives host "[::1]" and port 9000.
        // Both parts are required.
        const auto colon = value.rfind(':');
        uint16_t port = 0;
        if (colon == std::string::npos || colon == 0 || !ParsePort(value.substr(colon + 1), port)) {
            error = "--server wants HOST:PORT, got '" + value + "'";
            return false;
        }
        serverHost = value.substr(0, colon);
        serverPort = port;
    } else if (key == "transport") {
        if (value != "tcp" && value != "ws") {
            error = "--transport wants tcp or ws, got '" + value + "'";
            return false;
        }
        transport = value;
    } else if (key == "data-dir") {
        dataDir = value;
    } else if (key == "bundles") {
        bundles = value;
    } else if (key == "device-id") {
        deviceId = value;
    } else if (key == "run-seconds") {
        double seconds = 0;
        // The number must use up the whole value: "2.5" is accepted, "5s" and "-1" are not.
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        if (ec != std::errc() || ptr != value.data() + value.size() || seconds < 0) {
            error = "--run-seconds wants a number of seconds, got '" + value + "'";
            return false;
        }
        runSeconds = seconds;
    } else if (key == "screenshot") {
        screenshot = value;
    } else if (key == "log-file") {
        logFile = value;
    } else if (key == "input-script") {
        inputScriptFile = value;
    } else if (key == "headless") {
        // An empty value means on, which covers the bare --headless flag. Anything other than "1"
        // or "true" turns it off without an error.
        headless = value.empty() || value == "1" || value == "true";
    } else {
        error = "unknown option '" + key + "'";
        return false;
    }
    return true;
}

std::optional<ClientOptions> ClientOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ClientOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad option later on the line still fails.
            options.help = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
        std::string key = arg.substr(2);
        std::string value;
        // Only the first '=' splits, so --data-dir=a=b gives the value "a=b".
        if (const auto eq = key.find('='); eq != std::string::npos) {
            value = key.substr(eq + 1);
            key = key.substr(0, eq);
        } else if (key != "headless") {
            // Except for headless, an option without '=' takes the next argument as its value,
            // even one that begins with dashes. "--headless true" therefore fails, with "true" as
            // an unexpected argument.
            if (i + 1 >= args.size()) {
                error = "option '--" + key + "' needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        // Handled here and not in Set, so a "settings" line inside a settings file is an unknown
        // option and files cannot nest. If the option is repeated, only the last file is read.
        if (key == "settings") {
            options.settingsFile = value;
            continue;
        }
        if (!options.Set(key, value, false, error)) {
            return std::nullopt;
        }
    }
    // Waits for the end of the loop, when the keys given on the command line are all known, so the
    // position of --settings does not matter.
    if (!options.settingsFile.empty() && !options.ApplySettingsFile(options.settingsFile, error)) {
        return std::nullopt;
    }
    // Comes after the settings file, which may itself name the script. The loaded script is shared
    // and const, so copies of the options refer to the same one.
    if (!options.inputScriptFile.empty()) {
        auto script = engine::InputScript::LoadFile(options.inputScriptFile, &error);
        if (!script) {
            return std::nullopt;
        }
        options.inputScript = std::make_shared<const engine::InputScript>(std::move(*script));
    }
    return options;
}

bool ClientOptions::ApplySettingsFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read settings file '" + path + "'";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        // A '#' starts a comment only as the first character of the trimmed line; later in a line
        // it belongs to the value.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            error = path + ":" + std::to_string(number) + ": expected key=value";
            return false;
        }
        if (!Set(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), true, error)) {
            // Adds the place to Set's message, as in "client.cfg:3: unknown option 'foo'".
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}
