#pragma once
// Owns one buffer per command family and routes each received envelope to the buffer of its family.
// Core cannot name the feature buffers, so each buffer type is registered once (RegisterAllBuffers in the
// app does all of them) and every new manager builds them, in family order:
//
//     BufferManager::RegisterBufferType<ArmyBuffer>();   // stored under ArmyBuffer::FAMILY
//     BufferManager manager;                              // LOGIN, USER, ..., TUTORIAL
//     manager.ExecuteCommand(envelopeText);
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class BufferManager {
public:
    static constexpr std::size_t FAMILY_COUNT =
        boost::mp11::mp_size<boost::describe::describe_enumerators<COMMAND_FAMILY>>::value;

    using Factory = std::function<std::unique_ptr<AbstractBuffer>()>;
    // Indexed by family number.
    using Factories = std::array<Factory, FAMILY_COUNT>;

    // Registers T (a buffer with a static FAMILY) with the process's buffer types, or with a given set.
    template <class T>
    static void RegisterBufferType() {
        RegisterBufferType<T>(RegisteredTypes());
    }
    template <class T>
    requires std::derived_from<T, AbstractBuffer> && std::default_initializable<T>
    static void RegisterBufferType(Factories& types) {
        static_assert(static_cast<std::size_t>(T::FAMILY) < FAMILY_COUNT, "buffer family out of range");
        types[static_cast<std::size_t>(T::FAMILY)] = [] { return std::make_unique<T>(); };
    }
    static Factories& RegisteredTypes();

    // Creates the buffers of the registered types, in family order.
    BufferManager();
    explicit BufferManager(const Factories& types);
    BufferManager(const BufferManager&) = delete;
    BufferManager& operator=(const BufferManager&) = delete;

    // Decodes one envelope and runs its command in the family's buffer. Throws engine::json::JsonError for
    // text that is not an envelope and MessengerInternal::BroadcastException for an unregistered command;
    // an envelope of a family without buffer is logged and dropped.
    void ExecuteCommand(std::string_view json);

    AbstractBuffer* GetBuffer(COMMAND_FAMILY family) const;

    std::map<COMMAND_FAMILY, std::unique_ptr<AbstractBuffer>> buffers;

private:
    static constexpr std::size_t kKeptScratch = 1 << 20;

    void Dispatch(COMMAND_FAMILY family, std::int32_t command, std::string_view data);

    std::string scratch_;  // the unescaped payload of the envelope being run
    int executing_ = 0;
};
