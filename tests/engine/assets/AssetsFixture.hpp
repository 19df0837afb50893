/*
 * Gives asset tests a runtime on a manual clock and a private scratch folder, and removes both
 * afterwards. Background work finishes on real threads while its results arrive in frames, so
 * FramesUntil runs frames and also lets real time pass. The static helpers make small PNGs and a
 * sample bundle in memory. A derived fixture that overrides SetUp must call this one first, as the
 * clock and scratch are made there.
 */
#pragma once
// A runtime with a manual clock, a scratch folder, and helpers to make bundles and wait for worker results.
#include "engine/assets/AssetBundleWriter.hpp"
#include "engine/assets/BackgroundQueue.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>

class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        std::random_device random;
        // Process id and random number together keep test processes running side by side out of
        // each other's folders.
        scratch = std::filesystem::temp_directory_path() /
                  ("assets-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override {
        // Workers are waited for first, so nothing is still being posted when the last frame runs.
        engine::BackgroundQueue::Drain();
        engine::Runtime::RunFrame();  // deliver what the workers posted before the runtime goes
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not fail the test.
        std::filesystem::remove_all(scratch, ec);
    }

    // Frames until the condition holds; false after a generous real-time limit (a hang, not a speed test).
    bool FramesUntil(const std::function<bool()>& done) {
        // Measured in real time, because the loop itself moves the manual clock. The condition is
        // checked before the first frame, so one that already holds runs none.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            clock->Advance(0.016);
            engine::Runtime::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static std::vector<uint8_t> Png(int width, int height, engine::Color32 colour) {
        engine::Texture texture(width, height, "png");
        texture.Fill(colour);
        return engine::ImageCodec::EncodePng(texture);
    }

    // Both 8 x 4 pictures are cut into two 4 x 4 halves. The atlas lists "b" before "a", which
    // lets a test tell lookup by name from lookup by order.
    static std::vector<uint8_t> SampleBundle(const std::string& name, uint32_t version) {
        engine::AssetBundleWriter writer(name, version);
        writer.AddSprite("dot", Png(4, 4, {255, 0, 0, 255}));
        writer.AddSpriteSheet("icons", Png(8, 4, {0, 255, 0, 255}),
                              R"({"pixelsPerUnit": 50, "sprites": [
                                  {"name": "sword", "rect": [0, 0, 4, 4]},
                                  {"name": "shield", "rect": [4, 0, 4, 4], "pivot": [0, 1], "border": [1, 1, 1, 1]}]})");
        writer.AddAtlas(
            "flags", Png(8, 4, {0, 0, 255, 255}),
            R"({"sprites": [{"name": "b", "rect": [0, 0, 4, 4]}, {"name": "a", "rect": [4, 0, 4, 4]}]})");
        writer.AddTemplate("Card", R"({"name": "Card"})");
        writer.AddSound("click", {'R', 'I', 'F', 'F'});
        writer.AddText("English", "hello");
        return writer.Build();
    }

    std::shared_ptr<engine::ManualClock> clock;
    std::filesystem::path scratch;
};
