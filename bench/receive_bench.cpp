// The receive path: the bytes of a block of frames written to a loopback socket, through the TCP
// transport's reader, the delivery task, Connection, the BufferManager and the USER buffer, to records on
// the bus (1,000 messages of about 600 bytes, and one of about 100 KB). Its reference, measured in the same
// run, in turns with it: Base64-decoding each payload and parsing its text once with Boost.JSON (x_ref =
// path / reference). The other counters give the main thread's time per frame in the delivery task (the
// frame loop runs nothing else here). A third benchmark reads records straight from the parser against
// reading them through the parsed document.
#include "app/BufferRegistry.hpp"
#include "bench/PairedReference.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/net/BufferManager.hpp"
#include "core/net/Connection.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/net/transport/LinkThreads.hpp"
#include "core/net/wire/Base64.hpp"
#include "core/net/wire/FrameCodec.hpp"
#include "core/net/wire/PayloadCodec.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// One USER ASSET_BUNDLES envelope: a list of bundle addresses, about 75 bytes of JSON each.
std::string Envelope(int index, int urlCount) {
    std::vector<std::string> urls;
    for (int i = 0; i < urlCount; ++i) {
        urls.push_back("ab%https://cdn.example.org/bundles/%bundle_" + std::to_string(index) + "_" +
                       std::to_string(i) + "%" + std::to_string(3 + i) + "%" +
                       std::to_string(1024 * (i + 1)));
    }
    ServerCommandView envelope{COMMAND_FAMILY::USER, static_cast<int>(USER_COMMAND::ASSET_BUNDLES),
                               JsonHelper::ToJson(urls)};
    return JsonHelper::ToJson(envelope);
}

std::vector<std::string> Payloads(int frames, int urlCount) {
    std::vector<std::string> payloads;
    for (int i = 0; i < frames; ++i) {
        payloads.push_back(Wire::PayloadCodec::Encode(Envelope(i, urlCount)));
    }
    return payloads;
}

std::string FrameBytes(const std::vector<std::string>& payloads) {
    std::string bytes;
    for (const auto& payload : payloads) {
        Wire::FrameCodec::AppendFrame(payload, bytes);
    }
    return bytes;
}

// The server's end: writes the whole byte block each time it is asked to.
class BlockWriter {
public:
    explicit BlockWriter(std::string block) : block_(std::move(block)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~BlockWriter() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    void WriteOnce() {
        {
            std::lock_guard lock(mutex_);
            ++requested_;
        }
        wake_.notify_all();
    }

private:
    void Run() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        int written = 0;
        while (true) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || requested_ > written; });
            if (stop_) {
                break;
            }
            ++written;
            lock.unlock();
            size_t done = 0;
            while (done < block_.size()) {
                const ssize_t n = ::send(client, block_.data() + done, block_.size() - done, MSG_NOSIGNAL);
                if (n <= 0) {
                    break;
                }
                done += static_cast<size_t>(n);
            }
        }
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }

    std::string block_;
    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    int requested_ = 0;
    std::thread thread_;
};

void BM_ReceiveFramesToTheBus(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const int urlCount = static_cast<int>(state.range(1));
    const auto payloads = Payloads(frames, urlCount);
    const std::string block = FrameBytes(payloads);
    BlockWriter writer(block);

    BufferExtension::debugLog = false;  // measure the link, not the debug log
    RegisterAllBuffers();  // the client's own buffers: the path is the one it runs
    auto* owner = engine::SceneObject::Create("Bench");
    auto* connection = engine::SceneObject::Create("Connection")->AddComponent<Connection>();
    connection->serverIp = "127.0.0.1";
    connection->serverPort = writer.port();
    // the writer sends no heartbeats; the bench must not time out
    connection->receiveTimeoutMs = 600'000;
    int received = 0;
    Messenger<std::shared_ptr<std::vector<std::string>>>::AddListener(
        USER_COMMAND::ASSET_BUNDLES,
        [&](const std::shared_ptr<std::vector<std::string>>& urls) {
            received += urls && urls->size() == static_cast<size_t>(urlCount);
        },
        owner);
    Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION);

    double busyFrameSeconds = 0.0;
    double longestFrame = 0.0;
    int64_t busyFrames = 0;
    std::string text;
    TakenInTurns turns(state);
    for (auto _ : state) {
        turns.Iteration(
            [&] {
                received = 0;
                writer.WriteOnce();
                while (received < frames) {
                    const auto start = std::chrono::steady_clock::now();
                    const int before = received;
                    engine::Runtime::RunFrame();
                    if (received != before) {
                        const double seconds =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                        busyFrameSeconds += seconds;
                        longestFrame = std::max(longestFrame, seconds);
                        ++busyFrames;
                    }
                }
            },
            [&] {
                for (const auto& payload : payloads) {
                    Wire::Base64::Decode(payload, text);
                    auto document = boost::json::parse(text);
                    benchmark::DoNotOptimize(document);
                }
            });
    }
    turns.Report();
    state.SetItemsProcessed(state.iterations() * frames);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(block.size()));
    state.counters["delivery_us_per_busy_frame"] = busyFrames ? busyFrameSeconds / busyFrames * 1e6 : 0.0;
    state.counters["delivery_us_longest_frame"] = longestFrame * 1e6;
    state.counters["busy_frames_per_1000"] =
        static_cast<double>(busyFrames) / static_cast<double>(state.iterations()) * 1000.0 / frames;
    engine::Runtime::Shutdown();
    LinkThreads::WaitForAll(std::chrono::seconds(10));
}
// Records from their payload text: 1,000 province objects (names, addresses, optional offsets) read
// straight from the parser by JsonHelper::ToObject, against reading the same text through its document.
void BM_DecodeRecordsStraightFromTheParser(benchmark::State& state) {
    std::vector<ProvinceObjectView> objects(1000);
    for (size_t i = 0; i < objects.size(); ++i) {
        ProvinceObjectView& object = objects[i];
        object.id = static_cast<int64_t>(i);
        object.position = {static_cast<int32_t>(i % 40) * 150, static_cast<int32_t>(i / 40) * 150};
        object.type = PROVINCE_OBJECT_TYPE::CASTLE;
        object.name = "Castle " + std::to_string(i);
        object.url = "ab%https://cdn.example.org/bundles/%castle%3%1024";
        object.namePositionDelta = Point{0, -40};
        object.shieldTimeLeft = static_cast<int64_t>(i) * 1000;
    }
    const std::string text = JsonHelper::ToJson(objects);
    PairedReference paired(state);
    for (auto _ : state) {
        auto record = JsonHelper::ToObject<std::vector<ProvinceObjectView>>(text);
        benchmark::DoNotOptimize(record);
    }
    paired.Against([&] {
        auto record = engine::json::WithDocument(text, [](const boost::json::value& document) {
            auto out = std::make_shared<std::vector<ProvinceObjectView>>();
            engine::json::FromValue(document, *out);
            return out;
        });
        benchmark::DoNotOptimize(record);
    });
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DecodeRecordsStraightFromTheParser)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ReceiveFramesToTheBus)
    ->ArgNames({"frames", "urls"})
    ->Args({1000, 8})
    ->Args({1, 1300})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
