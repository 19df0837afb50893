#include "core/net/BufferManager.hpp"

#include "core/bus/EnumExtensions.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>

BufferManager::Factories& BufferManager::RegisteredTypes() {
    static Factories types;
    return types;
}

BufferManager::BufferManager() : BufferManager(RegisteredTypes()) {}

BufferManager::BufferManager(const Factories& types) {
    // the enumeration lists the families in their order
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<COMMAND_FAMILY>>([&](auto family) {
        const auto& factory = types[static_cast<std::size_t>(family.value)];
        if (!factory) {
            return;
        }
        std::unique_ptr<AbstractBuffer> buffer = factory();
        const COMMAND_FAMILY key = buffer->commandFamily;
        buffers.insert_or_assign(key, std::move(buffer));
    });
    if (buffers.size() != FAMILY_COUNT) {
        engine::Log::Error("Inited buffers count doesn`t match. Make sure u added all buffers");
    }
}

namespace {

// ServerCommandView read in place: the payload stays in the parsed envelope instead of being copied out
// (a large message would otherwise be allocated and copied once more).
struct EnvelopeInPlace {
    COMMAND_FAMILY commandFamily = COMMAND_FAMILY::LOGIN;
    std::int32_t command = 0;
    std::string_view data;
};
BOOST_DESCRIBE_STRUCT(EnvelopeInPlace, (), (commandFamily, command, data))

}  // namespace

void BufferManager::ExecuteCommand(std::string_view json) {
    engine::json::WithDocument(json, [this](const boost::json::value& document) {
        if (!document.is_object()) {
            throw engine::json::JsonError("expected an envelope object");
        }
        // a null family or command would read as 0 and pass for a LOGIN command
        engine::json::RefuseNullFields<EnvelopeInPlace>(document.get_object());
        EnvelopeInPlace envelope;
        engine::json::FromValue(document, envelope);
        AbstractBuffer* buffer = GetBuffer(envelope.commandFamily);
        if (!buffer) {
            engine::Log::Error(fmt::format("Can`t find buffer: {}. Make sure is it added",
                                           EnumExtensions::GetName(envelope.commandFamily)));
            return;
        }
        buffer->ExecuteCommand(envelope.command, envelope.data);
    });
}

AbstractBuffer* BufferManager::GetBuffer(COMMAND_FAMILY family) const {
    const auto it = buffers.find(family);
    return it == buffers.end() ? nullptr : it->second.get();
}
