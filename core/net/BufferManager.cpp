#include "core/net/BufferManager.hpp"

#include "core/bus/EnumExtensions.hpp"
#include "core/net/EnvelopeReader.hpp"
#include "engine/json/DirectReader.hpp"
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

// The envelope from its parsed document; the payload stays valid while the document lives.
EnvelopeInPlace FromDocument(const boost::json::value& document) {
    if (!document.is_object()) {
        throw engine::json::JsonError("expected an envelope object");
    }
    // a null family or command would read as 0 and pass for a LOGIN command
    engine::json::RefuseNullFields<EnvelopeInPlace>(document.get_object());
    EnvelopeInPlace envelope;
    engine::json::FromValue(document, envelope);
    return envelope;
}

#ifdef ENGINE_JSON_CROSS_CHECK
// Fuzz builds: the hand reading must give what the document gives.
void CrossCheck(std::string_view json, const EnvelopeReader::Envelope& plain) {
    std::string document;
    try {
        engine::json::WithDocument(json, [&](const boost::json::value& value) {
            const EnvelopeInPlace envelope = FromDocument(value);
            document = fmt::format("{} {} {}", static_cast<int>(envelope.commandFamily), envelope.command,
                                   envelope.data);
        });
    } catch (const engine::json::JsonError& e) {
        document = std::string("error: ") + e.what();
    }
    const std::string hand =
        fmt::format("{} {} {}", static_cast<int>(plain.commandFamily), plain.command, plain.data);
    if (hand != document) {
        engine::json::direct::CrossCheckFailed(json, hand, document);
    }
}
#endif

}  // namespace

void BufferManager::ExecuteCommand(std::string_view json) {
    // The usual envelope is read by hand, its payload unescaped into a text kept between messages (a
    // command that runs another envelope gets its own).
    std::string nested;
    std::string& scratch = executing_ == 0 ? scratch_ : nested;
    EnvelopeReader::Envelope plain;
    if (EnvelopeReader::ReadPlain(json, plain, scratch)) {
#ifdef ENGINE_JSON_CROSS_CHECK
        CrossCheck(json, plain);
#endif
        ++executing_;
        struct Done {
            BufferManager& manager;
            std::string& scratch;
            ~Done() {
                --manager.executing_;
                if (scratch.capacity() > kKeptScratch) {
                    std::string().swap(scratch);  // one huge message does not keep its memory
                }
            }
        } done{*this, scratch};
        Dispatch(plain.commandFamily, plain.command, plain.data);
        return;
    }
    engine::json::WithDocument(json, [this](const boost::json::value& document) {
        const EnvelopeInPlace envelope = FromDocument(document);
        Dispatch(envelope.commandFamily, envelope.command, envelope.data);
    });
}

void BufferManager::Dispatch(COMMAND_FAMILY family, std::int32_t command, std::string_view data) {
    AbstractBuffer* buffer = GetBuffer(family);
    if (!buffer) {
        engine::Log::Error(
            fmt::format("Can`t find buffer: {}. Make sure is it added", EnumExtensions::GetName(family)));
        return;
    }
    buffer->ExecuteCommand(command, data);
}

AbstractBuffer* BufferManager::GetBuffer(COMMAND_FAMILY family) const {
    const auto it = buffers.find(family);
    return it == buffers.end() ? nullptr : it->second.get();
}
