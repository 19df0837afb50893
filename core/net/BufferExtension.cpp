/*
 * Translates between server commands and bus events. Going out, SendData wraps family, command and
 * payload in a JSON envelope and broadcasts it as SEND_MESSAGE. Coming in, the Add functions
 * register handlers on a buffer that log the payload, parse it if the event carries a number or
 * boolean, and broadcast the result under the given key. SendData and LogReceivedNow share one
 * list of secret commands, whose payloads they log as REDACTED.
 */
#include "core/net/BufferExtension.hpp"

#include "core/net/ConnectionEvent.hpp"
#include "core/net/ServerCommandView.hpp"
#include "engine/log/Log.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

namespace {

struct SecretCommand {
    COMMAND_FAMILY family;
    std::int32_t command;
    bool operator==(const SecretCommand&) const = default;
};

// A local static is built on first use, so MarkSecret works even during static initialization.
std::vector<SecretCommand>& Secrets() {
    static std::vector<SecretCommand> secrets{
        {COMMAND_FAMILY::LOGIN, 1},    // LOGIN: the device id doubles as the password
        {COMMAND_FAMILY::USER, 1002},  // BIND_USER: e-mail, name and social id
        {COMMAND_FAMILY::USER, 1004},  // ONE_SIGNAL_INFO: the push token
    };
    return secrets;
}

std::string_view Trim(std::string_view text) {
    // the whitespace that the server's number and boolean texts may carry around them
    constexpr std::string_view space = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    // For " 42\n" the first kept character is at 1 and the last at 2, giving a length of 2.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Optional sign, then the number itself; from_chars knows no leading '+'.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" stays whole so that from_chars rejects it; without the plus it
    // would pass as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}

template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    text = DropPlus(Trim(text));
    N value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, or "12abc" would pass as 12. A number out of range for N,
    // such as 2147483648 for 32 bits, also gives no value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has. The
    // casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void ParseFailed(std::string_view kind, std::string_view data) {
    engine::Log::Error(fmt::format("Cannot parse {} from json - {}", kind, engine::Log::Excerpt(data)));
}

}  // namespace

void BufferExtension::SendData(COMMAND_FAMILY family, std::int32_t command, EventId commandKey,
                               std::string data) {
    // Only reported: the command still goes out.
    if (command < 0) {
        engine::Log::Error(fmt::format("WRONG COMMAND ID: {} : {} : {}", EnumExtensions::GetName(family),
                                       KeyRegistry::Text(commandKey), command));
    }
    // LogEvent tests the flag too; testing it here saves building the line when logging is off.
    if (debugLog) {
        std::string line = KeyRegistry::Text(commandKey);
        if (!data.empty()) {
            line += " - ";
            line += IsSecret(family, command) ? std::string(REDACTED) : engine::Log::Excerpt(data);
        }
        LogEvent(CONNECTION_EVENT::SEND_MESSAGE, line);
    }
    // This moves the payload away, so the log line has to be built before it.
    const ServerCommandView envelope{family, command, std::move(data)};
    // Listeners run inside this call, so the message has been handed to them by the time SendData
    // returns.
    Messenger<std::string>::Broadcast(CONNECTION_EVENT::SEND_MESSAGE, JsonHelper::ToJson(envelope));
}

void BufferExtension::LogEvent(EventKey event, std::string_view text) {
    if (debugLog) {
        engine::Log::Info(fmt::format("{}: {}", event.Text(), text));
    }
}

void BufferExtension::LogReceivedNow(COMMAND_FAMILY family, std::int32_t command, EventId key,
                                     std::string_view data) {
    // An empty payload is not replaced, as it has nothing to hide.
    LogEvent(EventKey::FromId(key),
             IsSecret(family, command) && !data.empty() ? std::string(REDACTED) : engine::Log::Excerpt(data));
}

void BufferExtension::MarkSecret(COMMAND_FAMILY family, std::int32_t command) {
    // Keeps repeated calls from growing the list, which IsSecret searches from the start.
    if (!IsSecret(family, command)) {
        Secrets().push_back({family, command});
    }
}

bool BufferExtension::IsSecret(COMMAND_FAMILY family, std::int32_t command) {
    const auto& secrets = Secrets();
    // Family and command must both match, so marking 1002 in USER says nothing about 1002 in
    // another family.
    return std::find(secrets.begin(), secrets.end(), SecretCommand{family, command}) != secrets.end();
}

std::optional<std::int32_t> BufferExtension::ParseInt(std::string_view text) {
    return ParseNumber<std::int32_t>(text);
}

std::optional<std::int64_t> BufferExtension::ParseLong(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<float> BufferExtension::ParseFloat(std::string_view text) {
    // from_chars ignores the locale, so the decimal separator is a point on every device.
    return ParseNumber<float>(text);
}

std::optional<bool> BufferExtension::ParseBool(std::string_view text) {
    // trailing NULs are whitespace to the boolean parser the server's texts were made for
    text = Trim(text);
    // Trim does not count NUL as whitespace, so NULs and spaces are peeled off in turn: "true \0"
    // loses the NUL, then the space. A leading NUL stays and makes the text fail.
    while (!text.empty() && text.back() == '\0') {
        text = Trim(text.substr(0, text.size() - 1));
    }
    if (EqualsIgnoreCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

void BufferExtension::AddPlain(AbstractBuffer& buffer, std::int32_t command, EventId key) {
    // Copied to a local so that the handler captures the value and not a reference to the buffer.
    const COMMAND_FAMILY family = buffer.commandFamily;
    buffer.AddCommand(command, [family, command, key](std::string_view data) {
        LogReceived(family, command, key, data);
        // The payload only reaches the log; listeners of a plain command get no argument.
        Messenger<>::Broadcast(EventKey::FromId(key));
    });
}

// A numeric or boolean command: a payload that does not parse is logged and published as T's zero.
template <class T, class Parse>
void BufferExtension::AddParsed(AbstractBuffer& buffer, std::int32_t command, EventId key, Parse parse,
                                const char* typeName) {
    const COMMAND_FAMILY family = buffer.commandFamily;
    // typeName is captured as a bare pointer, so it must outlive the handler, as the string
    // literals passed below do.
    buffer.AddCommand(command, [family, command, key, parse, typeName](std::string_view data) {
        LogReceived(family, command, key, data);
        const std::optional<T> value = parse(data);
        if (!value) {
            ParseFailed(typeName, data);
        }
        // T is part of the signature: if the key's listeners take another type, this throws
        // InvalidCastException out of ExecuteCommand.
        Messenger<T>::Broadcast(EventKey::FromId(key), value.value_or(T{}));
    });
}

void BufferExtension::AddInt(AbstractBuffer& buffer, std::int32_t command, EventId key) {
    AddParsed<int>(buffer, command, key, &ParseInt, "int");
}

void BufferExtension::AddLong(AbstractBuffer& buffer, std::int32_t command, EventId key) {
    // Listeners must register through Messenger<std::int64_t>; Messenger<int> has a different
    // signature.
    AddParsed<std::int64_t>(buffer, command, key, &ParseLong, "long");
}

void BufferExtension::AddBool(AbstractBuffer& buffer, std::int32_t command, EventId key) {
    // Only true and false parse, in any letter case; a payload of 1 is logged as an error and
    // arrives as false.
    AddParsed<bool>(buffer, command, key, &ParseBool, "bool");
}

void BufferExtension::AddFloat(AbstractBuffer& buffer, std::int32_t command, EventId key) {
    AddParsed<float>(buffer, command, key, &ParseFloat, "float");
}

void BufferExtension::AddString(AbstractBuffer& buffer, std::int32_t command, EventId key) {
    const COMMAND_FAMILY family = buffer.commandFamily;
    buffer.AddCommand(command, [family, command, key](std::string_view data) {
        LogReceived(family, command, key, data);
        // The view ends with the call, so listeners get a std::string, with the payload neither
        // trimmed nor parsed.
        Messenger<std::string>::Broadcast(EventKey::FromId(key), std::string(data));
    });
}
