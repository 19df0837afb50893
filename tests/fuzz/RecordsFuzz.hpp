#pragma once
// One fuzzing step over the receive path after the wire: the envelope and every command the buffers
// register, decoded through the object mapper into its view record (or parsed as its number, boolean or
// text) and published. The input picks what it feeds:
//   first byte 0xFF:  the rest is an envelope text for BufferManager::ExecuteCommand;
//   otherwise:        the first two bytes pick one registered command (of every family), the rest is its
//                     payload text.
// Fuzz builds also read every record a second way and abort where the two readings differ.
// Bad input may only end in the mapper's JsonError (or the dispatch's BroadcastException for an envelope
// naming an unregistered command); any other exception aborts, so a fuzzer reports it as a crash.
#include "app/BufferRegistry.hpp"
#include "core/bus/MessengerInternal.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/net/BufferManager.hpp"
#include "engine/json/JsonError.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Time.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RecordsFuzz {

struct Target {
    BufferManager manager;
    std::vector<std::pair<AbstractBuffer*, std::int32_t>> commands;  // every registered command, sorted

    Target() : manager((RegisterAllBuffers(), BufferManager::RegisteredTypes())) {
        for (const auto& [family, buffer] : manager.buffers) {
            for (const auto& [id, handlers] : buffer->eventTable) {
                commands.emplace_back(buffer.get(), id);
            }
        }
        std::sort(commands.begin(), commands.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
    }
};

inline Target& Shared() {
    static Target* target = [] {
        // millions of inputs: no per-input log output, and no listeners to warn about
        engine::Log::SilenceConsole();
        BufferExtension::debugLog = false;
        MessengerInternal::DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;
        // records stamp their creation time; a still clock lets both readings of a text be compared
        engine::Time::SetClock(std::make_shared<engine::ManualClock>());
        return new Target();
    }();
    return *target;
}

inline int Run(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    Target& target = Shared();
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    try {
        if (data[0] == 0xFF) {
            target.manager.ExecuteCommand(
                std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
        } else {
            const std::size_t pick = (std::size_t{data[0]} << 8 | data[1]) % target.commands.size();
            const auto& [buffer, id] = target.commands[pick];
            buffer->ExecuteCommand(id, rest);  // in place: a read past the input is caught
        }
    } catch (const engine::json::JsonError&) {
    } catch (const MessengerInternal::BroadcastException&) {
        if (data[0] != 0xFF) {
            std::abort();  // a registered command must have its handler
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    } catch (...) {
        std::abort();
    }
    return 0;
}

}  // namespace RecordsFuzz
