#pragma once
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Time.hpp"

#include <gtest/gtest.h>

#include <memory>

// A fresh runtime with a manual clock; frames advance time only when told.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    void Frame(double seconds = 0.0) {
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }
    std::shared_ptr<engine::ManualClock> clock;
};
