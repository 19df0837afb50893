#include "engine/render/SdlWindowRenderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// SDL's dummy video driver gives a window without a display, enough to run the backend's code paths.
TEST(SdlWindowRenderer, DrawsIntoAWindowOnTheDummyDriver) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::SdlWindowRenderer::Create("test", 64, 32);
    if (!window) {
        GTEST_SKIP() << "no SDL video driver";
    }
    EXPECT_EQ(window->width(), 64);
    EXPECT_EQ(window->height(), 32);
    window->SetCaptureEnabled(true);
    engine::Texture texture(1, 1);
    texture.SetPixel(0, 0, {255, 255, 255, 255});
    window->BeginFrame({0, 0, 0, 1});
    window->DrawQuad(&texture, {8, 4, 16, 8}, {0, 0, 1, 1}, {0, 0, 1, 1});
    window->SetClipRect(engine::Rect{40, 0, 4, 32});
    window->DrawQuad(nullptr, {32, 0, 32, 32}, {0, 0, 1, 1}, {1, 0, 0, 1});
    window->EndFrame();
    auto frame = window->Capture();
    ASSERT_EQ(frame->width(), 64);
    // Rows from the top: the blue quad spans y 4..12 from the bottom, so rows 20..27 from the top.
    EXPECT_EQ(frame->GetPixel(10, 24), (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(frame->GetPixel(10, 10), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(frame->GetPixel(41, 5), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(frame->GetPixel(50, 5), (engine::Color32{0, 0, 0, 255}));
    // A texture uploaded once is reused while unchanged.
    const void* gpu = texture.gpuCache().handle.get();
    window->BeginFrame({0, 0, 0, 1});
    window->DrawQuad(&texture, {0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 1});
    window->EndFrame();
    EXPECT_EQ(texture.gpuCache().handle.get(), gpu);
}

}  // namespace
