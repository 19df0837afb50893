// Cost of handling one received envelope: parse it, find the family's buffer, decode a record of ten
// fields and broadcast it; beside it, in the same run, parsing the same text with Boost.JSON alone
// (x_ref = dispatch / parse).
#include <benchmark/benchmark.h>
#include <boost/describe/class.hpp>
#include <boost/json/parse.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/BufferRegistry.hpp"
#include "bench/PairedReference.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/net/BufferManager.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "engine/json/JsonMapper.hpp"

namespace {

enum class BENCH_COMMAND { GET_OFFER = 6005 };
CLIENT_EVENT_ENUM(BENCH_COMMAND, "BENCH_COMMAND", GET_OFFER)

struct OfferView {
    std::int64_t id = 0;
    std::string title;
    std::string description;
    std::string iconUrl;
    std::int32_t priority = 0;
    std::int64_t remainingTime = 0;
    double discount = 0.0;
    bool allowedIfBanned = false;
    std::vector<std::string> tags;
    std::vector<std::int64_t> stuffIds;
};
// Boost.Describe does not find members by itself, so a field added to the struct stays invisible
// to code that walks this description until it is listed here too.
BOOST_DESCRIBE_STRUCT(OfferView, (),
                      (id, title, description, iconUrl, priority, remainingTime, discount, allowedIfBanned,
                       tags, stuffIds))

class BenchShopBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::SHOP;
    BenchShopBuffer() : AbstractBuffer(FAMILY) {
        BufferExtension::AddCommand<OfferView>(*this, BENCH_COMMAND::GET_OFFER);
    }
};

// The envelope text of an offer whose own JSON is about payloadBytes long.
std::string EnvelopeOfSize(std::size_t payloadBytes) {
    // The id is 2^53 + 1, which a double cannot hold exactly, so it survives only where it is kept
    // as an integer.
    OfferView offer{9007199254740993,
                    "Weekend offer",
                    "",
                    "ab%shop%icons%3#offer_gold",
                    2,
                    86400000,
                    0.35,
                    false,
                    {"gold", "limited", "weekend"},
                    {1001, 1002, 1003, 1004}};
    // Measured while the description is still empty, so base is the size of all the other fields
    // and the filler has to supply only the difference.
    const std::size_t base = engine::json::Write(offer).size();
    std::string words;
    while (words.size() + base < payloadBytes) {
        words += "Gold and wood at half price, only this weekend. ";
    }
    // Trims the overshoot of the last 48-character phrase: a gap of 100 takes three phrases, 144
    // characters, cut back to 100. When base already reaches payloadBytes the length is 0, which
    // keeps the unsigned subtraction from wrapping.
    offer.description = words.substr(0, payloadBytes > base ? payloadBytes - base : 0);
    const ServerCommandView envelope{COMMAND_FAMILY::SHOP,
                                     static_cast<std::int32_t>(BENCH_COMMAND::GET_OFFER),
                                     engine::json::Write(offer)};
    return JsonHelper::ToJson(envelope);
}

void BM_DispatchEnvelope(benchmark::State& state) {
    BufferExtension::debugLog = false;
    RegisterAllBuffers();
    // Read after RegisterAllBuffers so that the client's buffers are in it; the bench buffer has
    // to join before the manager is built from these types.
    auto types = BufferManager::RegisteredTypes();
    BufferManager::RegisterBufferType<BenchShopBuffer>(types);
    BufferManager manager(types);
    std::int64_t seen = 0;
    // Each delivered offer adds its priority of 2, so the sum depends on the decoded record and
    // not merely on the call.
    const Messenger<std::shared_ptr<OfferView>>::Handler listener =
        [&seen](std::shared_ptr<OfferView> offer) { seen += offer->priority; };
    Messenger<std::shared_ptr<OfferView>>::AddListener(BENCH_COMMAND::GET_OFFER, listener, nullptr);
    const std::string text = EnvelopeOfSize(static_cast<std::size_t>(state.range(0)));

    PairedReference paired(state);
    for (auto _ : state) {
        manager.ExecuteCommand(text);
    }
    // The parsed value dies inside the lambda, so the reference pays for freeing the tree as well
    // as building it.
    paired.Against([&] {
        auto value = boost::json::parse(text);
        benchmark::DoNotOptimize(value);
    });
    benchmark::DoNotOptimize(seen);
    // The listener holds a reference to the local sum, and the library may call this function
    // several times, so it must be gone before returning.
    Messenger<std::shared_ptr<OfferView>>::RemoveListener(BENCH_COMMAND::GET_OFFER, listener);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["msgs"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["envelope_bytes"] = static_cast<double>(text.size());
}
// The arguments size the offer's own JSON, 1,024 and 65,536 bytes; envelope_bytes reports the
// length of the whole text.
BENCHMARK(BM_DispatchEnvelope)->Arg(1 << 10)->Arg(64 << 10);

}  // namespace

BENCHMARK_MAIN();
