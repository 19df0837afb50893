#pragma once
// How buffers declare their server commands and send requests.
//
//     ArmyBuffer::ArmyBuffer() : AbstractBuffer(FAMILY) {
//         BufferExtension::AddPopup<Army::TrainingView>(*this, ARMY_COMMAND::GET_ARMY);
//         BufferExtension::AddCommand<Army::ArmyUnitsView>(*this, ARMY_COMMAND::UPDATE_ARMY);  //
//         shared_ptr<T> BufferExtension::AddBoolCommand(*this, ARMY_COMMAND::HIRE_UNITS);
//     }
//     void ArmyBuffer::HireUnits(int id, int count) { BufferExtension::Send(FAMILY, ARMY_COMMAND::HIRE_UNITS,
//     id, count); }
//
// Received commands are published on the bus under the command's own key: records as std::shared_ptr<T>
// (nullptr when the payload is empty or "null"), numbers, booleans and texts as int, int64_t, bool, float
// and std::string. Sending broadcasts the envelope text as CONNECTION_EVENT::SEND_MESSAGE.
#include "core/bus/EnumExtensions.hpp"
#include "core/bus/EventKey.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/net/JsonHelper.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Where popup and tutorial commands publish. The popup queue and the tutorial engine define them, e.g.
//     struct PopupRoute { using Base = PopupView; static constexpr POPUP_EVENT event =
//     POPUP_EVENT::ADD_POPUP_TO_QUEUE; };
// and they must be complete wherever AddPopup / AddTutorial are used.
struct PopupRoute;
namespace Tutorial {
struct TutorialRoute;
}

namespace buffer_detail {
template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};
}  // namespace buffer_detail

class BufferExtension {
public:
    // Logs every command sent and received (secrets redacted). On in debug builds.
#ifdef NDEBUG
    static inline bool debugLog = false;
#else
    static inline bool debugLog = true;
#endif
    // Replaces the payload of secret commands in the log.
    static constexpr std::string_view REDACTED = "<redacted>";

    // Sending: no payload, one value, or several values as one JSON array in argument order.
    template <EventEnum C>
    static void Send(COMMAND_FAMILY family, C command) {
        SendData(family, Id(command), EnumExtensions::GetEventId(command), std::string());
    }
    template <EventEnum C, class P>
    static void Send(COMMAND_FAMILY family, C command, const P& payload) {
        SendData(family, Id(command), EnumExtensions::GetEventId(command), PayloadJson(payload));
    }
    template <EventEnum C, class P1, class P2, class... Ps>
    static void Send(COMMAND_FAMILY family, C command, const P1& first, const P2& second, const Ps&... rest) {
        std::string data = "[";
        JsonHelper::AppendJson(data, first);
        data += ',';
        JsonHelper::AppendJson(data, second);
        ((data += ',', JsonHelper::AppendJson(data, rest)), ...);
        data += ']';
        SendData(family, Id(command), EnumExtensions::GetEventId(command), std::move(data));
    }
    // Builds the envelope, logs it and broadcasts its text as CONNECTION_EVENT::SEND_MESSAGE.
    static void SendData(COMMAND_FAMILY family, std::int32_t command, EventId commandKey, std::string data);

    // Plain command: published without an argument; the payload is ignored.
    template <EventEnum C>
    static void AddCommand(AbstractBuffer& buffer, C command) {
        AddPlain(buffer, Id(command), EnumExtensions::GetEventId(command));
    }
    // Record command: the payload decoded as a T, published as std::shared_ptr<T>.
    template <class T, EventEnum C>
    requires(!EventEnum<T>) static void AddCommand(AbstractBuffer& buffer, C command) {
        AddCommand<std::shared_ptr<T>>(buffer, command, &JsonHelper::ToObject<T>);
    }
    // The general form: decode turns the payload text into a T, published with Messenger<T> under event, or
    // under the command's own key when event is none.
    template <class T, EventEnum C, class Decode>
    static void AddCommand(AbstractBuffer& buffer, C command, Decode decode, EventKey event = {}) {
        const COMMAND_FAMILY family = buffer.commandFamily;
        const std::int32_t id = Id(command);
        const EventId key = event.IsNone() ? EnumExtensions::GetEventId(command) : event.Intern();
        buffer.AddCommand(id, [family, id, key, decode = std::move(decode)](std::string_view data) {
            LogReceived(family, id, key, data);
            Messenger<T>::Broadcast(EventKey::FromId(key), static_cast<T>(decode(data)));
        });
    }

    template <EventEnum C>
    static void AddIntCommand(AbstractBuffer& buffer, C command) {
        AddInt(buffer, Id(command), EnumExtensions::GetEventId(command));
    }
    template <EventEnum C>
    static void AddLongCommand(AbstractBuffer& buffer, C command) {
        AddLong(buffer, Id(command), EnumExtensions::GetEventId(command));
    }
    template <EventEnum C>
    static void AddBoolCommand(AbstractBuffer& buffer, C command) {
        AddBool(buffer, Id(command), EnumExtensions::GetEventId(command));
    }
    template <EventEnum C>
    static void AddFloatCommand(AbstractBuffer& buffer, C command) {
        AddFloat(buffer, Id(command), EnumExtensions::GetEventId(command));
    }
    // The payload text unchanged (not a JSON string).
    template <EventEnum C>
    static void AddStringCommand(AbstractBuffer& buffer, C command) {
        AddString(buffer, Id(command), EnumExtensions::GetEventId(command));
    }

    // A popup record T, published to the popup queue as std::shared_ptr<Route::Base> under Route::event.
    template <class T, class Route = PopupRoute, EventEnum C>
    static void AddPopup(AbstractBuffer& buffer, C command) {
        AddRouted<T, Route>(buffer, command);
    }
    // A tutorial record T, published to the tutorial engine as std::shared_ptr<Route::Base> under
    // Route::event.
    template <class T, class Route = Tutorial::TutorialRoute, EventEnum C>
    static void AddTutorial(AbstractBuffer& buffer, C command) {
        AddRouted<T, Route>(buffer, command);
    }

    // Writes event key + ": " + text at info level while debugLog is on.
    static void LogEvent(EventKey event, std::string_view text);

    // Commands whose payload never goes to the log (credentials, personal data, push tokens). The login, the
    // social binding and the push registration are secret from the start.
    static void MarkSecret(COMMAND_FAMILY family, std::int32_t command);
    static bool IsSecret(COMMAND_FAMILY family, std::int32_t command);

    // Payload parsers of the number and boolean kinds; none when the text does not parse.
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<std::int64_t> ParseLong(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

private:
    template <class T, class Parse>
    static void AddParsed(AbstractBuffer& buffer, std::int32_t command, EventId key, Parse parse,
                          const char* typeName);
    template <EventEnum C>
    static std::int32_t Id(C command) {
        return static_cast<std::int32_t>(command);
    }

    template <class P>
    static std::string PayloadJson(const P& payload) {
        if constexpr (std::is_same_v<P, std::nullptr_t>) {
            return std::string();
        } else if constexpr (buffer_detail::IsNullable<P>::value) {
            return payload ? JsonHelper::ToJson(*payload) : std::string();
        } else {
            return JsonHelper::ToJson(payload);
        }
    }

    template <class T, class Route, EventEnum C>
    static void AddRouted(AbstractBuffer& buffer, C command) {
        using Base = typename Route::Base;
        static_assert(std::is_base_of_v<Base, T>, "the record must derive from the route's base record");
        AddCommand<std::shared_ptr<Base>>(
            buffer, command,
            [](std::string_view data) -> std::shared_ptr<Base> { return JsonHelper::ToObject<T>(data); },
            EventKey(Route::event));
    }

    static void LogReceived(COMMAND_FAMILY family, std::int32_t command, EventId key, std::string_view data) {
        if (debugLog) {
            LogReceivedNow(family, command, key, data);
        }
    }
    static void LogReceivedNow(COMMAND_FAMILY family, std::int32_t command, EventId key,
                               std::string_view data);

    static void AddPlain(AbstractBuffer& buffer, std::int32_t command, EventId key);
    static void AddInt(AbstractBuffer& buffer, std::int32_t command, EventId key);
    static void AddLong(AbstractBuffer& buffer, std::int32_t command, EventId key);
    static void AddBool(AbstractBuffer& buffer, std::int32_t command, EventId key);
    static void AddFloat(AbstractBuffer& buffer, std::int32_t command, EventId key);
    static void AddString(AbstractBuffer& buffer, std::int32_t command, EventId key);
};
