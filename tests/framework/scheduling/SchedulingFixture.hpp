/*
 * Gives each scheduling test its own clock and manager and shuts the runtime down afterwards.
 * Derived fixtures call this SetUp before creating their own objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"

// A manual clock and a running queue manager; frames advance time only when told.
class SchedulingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        // Set before the manager exists, so that it runs on the manual clock from the beginning.
        engine::Time::SetClock(clock);
        managerObject = engine::SceneObject::Create("QueueCoroutineManager");
        manager = managerObject->AddComponent<QueueCoroutineManager>();
        // A frame of zero seconds runs the manager once before the test body, without using up
        // time.
        Frame();
    }
    void TearDown() override {
        // The runtime goes down while the manual clock is still in place.
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    void Frame(double seconds = 0.0) {
        // The clock moves first, so the frame already sees the new time.
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }

    std::shared_ptr<engine::ManualClock> clock;
    engine::SceneObject* managerObject = nullptr;
    QueueCoroutineManager* manager = nullptr;
};
