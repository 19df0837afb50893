/*
 * Gives UI tests an engine they can drive step by step, without a window or real time. SetUp
 * installs the global clock, screen, renderer, input and event state and then builds a canvas.
 * Tests add rectangles under that canvas, inject input and call Frame, which moves the clock and
 * runs one runtime frame. TearDown shuts the runtime down and clears the shared state for the next
 * test.
 */
#pragma once
#include "engine/input/Input.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace engine {
// GoogleTest finds PrintTo through the namespace of the argument's type, so these printers must
// live in engine. Without them a failed comparison would show raw bytes.
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}
}  // namespace engine

// The local copies evaluate each argument once although two coordinates are compared. The do-while
// wrapper makes the macro a single statement, so it also works in an if without braces.
#define EXPECT_VEC2_NEAR(a, b)                 \
    do {                                       \
        const engine::Vec2 va_ = (a);          \
        const engine::Vec2 vb_ = (b);          \
        EXPECT_NEAR(va_.x, vb_.x, 1e-3) << #a; \
        EXPECT_NEAR(va_.y, vb_.y, 1e-3) << #a; \
    } while (false)

// A screen of 800 x 600, a null renderer, a manual clock and an overlay canvas covering the screen.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(800, 600);
        engine::Screen::ClearSafeArea();
        auto r = std::make_unique<engine::NullRenderer>(800, 600);
        // The plain pointer is taken before the move, which leaves r empty.
        renderer = r.get();
        engine::Graphics::SetRenderer(std::move(r));
        engine::Input::Reset();
        engine::ui::EventSystem::Reset();
        canvasObject = engine::SceneObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        // The runtime goes first, while the renderer and the clock are still installed for
        // whatever runs during shutdown.
        engine::Runtime::Shutdown();
        engine::Input::Reset();
        engine::ui::EventSystem::Reset();
        engine::Graphics::SetRenderer(nullptr);
        engine::Time::SetClock(nullptr);
    }
    void Frame(double seconds = 1.0 / 60) {
        // The clock moves first, so the frame already sees the elapsed time.
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }
    // A child rectangle: anchored at a point of the parent (bottom-left by default), pivot bottom-left.
    static engine::ui::RectTransform* Rect(engine::SceneObject* parent, const char* name, engine::Rect r) {
        auto* o = engine::SceneObject::Create(name, parent);
        auto* rt = engine::ui::RectTransform::Of(o);
        // With both anchors on the same corner, the size delta is the size itself and the position
        // is an offset from that corner. For example {100, 100, 200, 20} spans x from 100 to 300.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        return rt;
    }
    static engine::ui::Image* ImageAt(engine::SceneObject* parent, const char* name, engine::Rect r) {
        return Rect(parent, name, r)->gameObject()->AddComponent<engine::ui::Image>();
    }
    // A press and release at a point; the release lands in the second frame.
    void Click(engine::Vec2 p) {
        engine::Input::InjectClick(p);
        Frame();
        Frame();
        Frame();
    }

    std::shared_ptr<engine::ManualClock> clock;
    // Not owned: Graphics holds the renderer, and this pointer is good until TearDown replaces it.
    engine::NullRenderer* renderer = nullptr;
    engine::SceneObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};
