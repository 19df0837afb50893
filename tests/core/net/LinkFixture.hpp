/*
 * Runs engine frames by hand on the test thread and records what a link raises on the bus
 * meanwhile. LinkFixture creates a scene object that owns the listeners and a BusProbe that
 * registers them; tests then pump frames and read the probe's lists. The probe has no lock, since
 * link events are meant to arrive on the main thread, and teardown fails the test if one did not.
 * Teardown order matters: transports go first, then the runtime, then the wait for the link's
 * threads.
 */
#pragma once
// What the link tests share: a probe that records every CONNECTION_EVENT a transport raises (and on which
// thread), frame pumping with a real-time bound, and a teardown that waits for the link's threads.
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/transport/ConnectionError.hpp"
#include "core/net/transport/LinkThreads.hpp"
#include "core/net/wire/FrameCodec.hpp"
#include "core/net/wire/PayloadCodec.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

// A monotonic clock that moves only when told, safe to read from the link's threads.
class TestLinkClock final : public engine::Clock {
public:
    double Now() const override { return now_.load(); }
    // A separate load and store, so just one thread may advance the clock while others read it.
    void Advance(double seconds) { now_.store(now_.load() + seconds); }

private:
    std::atomic<double> now_{100.0};
};

class BusProbe {
public:
    // Takes the constructing thread as the main thread, so it must be built on the test thread.
    // The listeners keep a pointer to this object, so it has to stay alive until they are gone;
    // the fixture holds it past the runtime's shutdown.
    explicit BusProbe(engine::SceneObject* owner) : mainThread_(std::this_thread::get_id()) {
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::RECEIVE_MESSAGE,
            [this](const std::string& text) {
                // A message is kept twice: with a prefix among the events, to check order, and as
                // plain text, to compare contents.
                Record("MESSAGE " + text);
                messages.push_back(text);
            },
            owner);
        Messenger<ConnectionError>::AddListener(
            CONNECTION_EVENT::CONNECTION_ERROR,
            [this](const ConnectionError& e) { Record("ERROR " + e.message); }, owner);
        Messenger<>::AddListener(
            CONNECTION_EVENT::CONNECTION_CLOSED,
            [this] {
                Record("CLOSED");
                ++closed;
            },
            owner);
        Messenger<>::AddListener(
            CONNECTION_EVENT::CONNECTION_OPEN, [this] { Record("OPEN"); }, owner);
    }

    size_t Count(const std::string& prefix) const {
        // Searching backwards from position 0 can only match at the start, so "ERROR" counts
        // "ERROR Receive..." but not a message that merely contains the word.
        return static_cast<size_t>(std::count_if(
            events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    // Position of the first event starting with `prefix`, or -1.
    int IndexOf(const std::string& prefix) const {
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].rfind(prefix, 0) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    std::vector<std::string> events;
    std::vector<std::string> messages;
    int closed = 0;
    bool offMainThread = false;

private:
    void Record(std::string event) {
        // Once set it stays set, so a single event from a wrong thread is still seen at teardown.
        offMainThread = offMainThread || std::this_thread::get_id() != mainThread_;
        events.push_back(std::move(event));
    }
    std::thread::id mainThread_;
};

class LinkFixture : public ::testing::Test {
public:
    static std::string Frame(std::string_view payload) {
        // Throws when the codec yields no frame, so a payload that does not fit fails the test at
        // once.
        return Wire::FrameCodec::EncodeFrame(payload).value();
    }
    static std::string EnvelopeFrame(std::string_view text) {
        return Frame(Wire::PayloadCodec::Encode(text));
    }

protected:
    void SetUp() override {
        owner = engine::SceneObject::Create("LinkProbe");
        probe = std::make_unique<BusProbe>(owner);
    }
    void TearDown() override {
        // The checks here do not stop the function, so the cleanup steps run even after one has
        // failed.
        EXPECT_FALSE(probe->offMainThread) << "a link event reached the bus off the main thread";
        ReleaseTransports();
        engine::Runtime::Shutdown();
        EXPECT_TRUE(LinkThreads::WaitForAll(15s)) << "link threads still running";
        // Removes a clock that a test may have installed, so that the next one starts without it.
        engine::Time::SetClock(nullptr);
    }
    // Tests drop their transports here, before the runtime goes.
    virtual void ReleaseTransports() {}

    // Frames until the condition holds; false when it still does not after `timeout` of real time.
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            // A frame runs before the condition is first looked at, and the condition is checked
            // before the deadline, so even a very short timeout gets one full try.
            engine::Runtime::RunFrame();
            if (condition()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // Leaves the link's threads some time to work between frames.
            std::this_thread::sleep_for(1ms);
        }
    }
    // Runs for the full duration whatever happens, which gives events that should not come the
    // chance to show up.
    void PumpFor(std::chrono::milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) {
            engine::Runtime::RunFrame();
            std::this_thread::sleep_for(1ms);
        }
    }

    engine::SceneObject* owner = nullptr;
    std::unique_ptr<BusProbe> probe;
    engine::LogCapture log;
};
