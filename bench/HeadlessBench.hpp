#pragma once
// What every scene benchmark sets up first: a manual clock stepped 1/60 s a frame, a 1280 x 720 screen with
// an offscreen renderer of its size (or the given renderer: null to leave drawing out), error-only logging; the runtime and
// the renderer are taken down with it (and drawing on demand switched off again).
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <memory>

namespace bench {

class HeadlessBench {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();

    HeadlessBench() : HeadlessBench(std::make_unique<engine::OffscreenRenderer>(kWidth, kHeight)) {}
    explicit HeadlessBench(std::unique_ptr<engine::Renderer> renderer) {
        engine::Log::SetConsoleLevel(engine::LogLevel::ERROR);
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(kWidth, kHeight);
        engine::Graphics::SetRenderer(std::move(renderer));
    }
    ~HeadlessBench() {
        engine::Runtime::Shutdown();
        engine::Graphics::SetRenderer(nullptr);
        engine::Graphics::SetDrawOnDemand(false);
        engine::Time::SetClock(nullptr);
    }
    HeadlessBench(const HeadlessBench&) = delete;
    HeadlessBench& operator=(const HeadlessBench&) = delete;

    void Frame() {
        clock->Advance(1.0 / 60);
        engine::Runtime::RunFrame();
    }
};

}  // namespace bench
