#pragma once
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A PCM WAV file of silence: frames sample frames of 16 bits.
inline std::vector<uint8_t> MakeWav(int frequency, int channels, uint32_t frames) {
    const uint32_t dataBytes = frames * uint32_t(channels) * 2;
    // Sized once and written in place: GCC 12 (-O2) reports the inserts into a growing vector as an
    // overflow (stringop-overflow), which stops optimized builds.
    constexpr size_t kHeaderBytes = 44;
    std::vector<uint8_t> out(kHeaderBytes + dataBytes, 0);
    size_t at = 0;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i)
            out[at++] = uint8_t(s[i]);
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at++] = uint8_t(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        out[at++] = uint8_t(v);
        out[at++] = uint8_t(v >> 8);
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(frequency));
    u32(uint32_t(frequency * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    text("data");
    u32(dataBytes);
    return out;
}

inline std::vector<uint8_t> ReadTestFile(const std::string& relative) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A clip of the given length in seconds (1000 frames a second).
inline std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, double seconds) {
    return engine::AudioClip::Decode(name, MakeWav(1000, 1, uint32_t(seconds * 1000)));
}

// A manual clock and a fresh silent backend that records what was played.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        silent = &engine::Audio::UseSilentBackend();
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Audio::UseSilentBackend();
        engine::Time::SetClock(nullptr);
    }
    void Frame(double seconds = 0.0) {
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }
    std::shared_ptr<engine::ManualClock> clock;
    engine::SilentAudioBackend* silent = nullptr;
};
