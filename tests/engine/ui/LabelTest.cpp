#include "UiFixture.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Label.hpp"

using engine::ui::Label;

namespace {

class LabelTest : public UiFixture {
protected:
    Label* MakeLabel(const char* text) {
        auto* l = Rect(canvasObject, "Label", {10, 10, 300, 50})->gameObject()->AddComponent<Label>();
        l->SetText(text);
        l->SetFontSize(20);
        return l;
    }
};

TEST_F(LabelTest, TextureIsKeptWhileNothingChanges) {
    auto* label = MakeLabel("Гарнизон: 120");
    Frame();
    ASSERT_EQ(label->renderCount(), 1);
    const auto* first = label->renderedTexture().get();
    ASSERT_NE(first, nullptr);
    label->SetText("Гарнизон: 120");  // the same text
    label->gameObject()->transform().localPosition.x += 40;
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_EQ(label->renderedTexture().get(), first);
}

TEST_F(LabelTest, OpacityAndTintNeedNoNewTexture) {
    auto* label = MakeLabel("Fade");
    auto* group = canvasObject->AddComponent<engine::ui::CanvasGroup>();
    Frame();
    group->SetAlpha(0.5f);
    label->SetTransitionTint({0.5f, 0.5f, 0.5f, 1});
    Frame();
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_FLOAT_EQ(renderer->commands().back().tint.a, 0.5f);
}

TEST_F(LabelTest, FadingItsColourDrawsTheSameTextureFainter) {
    auto* label = MakeLabel("zzz");
    Frame();
    label->SetColor({1, 1, 1, 0.25f});
    Frame();
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_FLOAT_EQ(renderer->commands().back().tint.a, 0.25f);
    const auto& px = label->renderedTexture()->pixels();
    uint8_t strongest = 0;
    for (size_t i = 3; i < px.size(); i += 4) {
        strongest = std::max(strongest, px[i]);
    }
    EXPECT_EQ(strongest, 255);  // glyph coverage only: the fade is not in the texture
    label->SetColor({1, 0, 0, 0.25f});  // a new colour is rendered
    Frame();
    EXPECT_EQ(label->renderCount(), 2);
}

TEST_F(LabelTest, TextWithColoursOfItsOwnKeepsThemWhenTheLabelFades) {
    // The tagged run keeps its own alpha, so the label's alpha stays in the texture.
    auto* label = MakeLabel("<color=#FF0000>z</color>z");
    Frame();
    label->SetColor({1, 1, 1, 0.5f});
    Frame();
    EXPECT_EQ(label->renderCount(), 2);
    EXPECT_FLOAT_EQ(renderer->commands().back().tint.a, 1.0f);
}

struct Change {
    const char* name;
    void (*apply)(Label&);
};

const Change kChanges[] = {
    {"Text", [](Label& l) { l.SetText("Other"); }},
    {"Size", [](Label& l) { l.SetFontSize(30); }},
    {"Colour",
     [](Label& l) {
         l.SetColor({1, 0, 0, 1});
     }},
    {"Bold", [](Label& l) { l.SetBold(true); }},
    {"WrapWidth",
     [](Label& l) {
         engine::ui::RectTransform::Find(l.gameObject())->SetSizeDelta({100, 50});
     }},
};

class LabelRerender : public LabelTest, public ::testing::WithParamInterface<Change> {};

TEST_P(LabelRerender, OnceAfterAChange) {
    auto* label = MakeLabel("Some text that wraps");
    Frame();
    GetParam().apply(*label);
    Frame();
    Frame();
    EXPECT_EQ(label->renderCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, LabelRerender, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, RendersAtTheCanvasResolution) {
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    auto* label = MakeLabel("Scale");
    Frame();
    const int small = label->renderedTexture()->height();
    scaler->SetScaleFactor(2);
    Frame();
    EXPECT_EQ(label->renderCount(), 2);
    EXPECT_NEAR(label->renderedTexture()->height(), 2 * small, 2);
    // Drawn at the same place in canvas units, twice the pixels.
    EXPECT_NEAR(renderer->commands().back().dst.height, label->renderedTexture()->height(), 0.5);
}

TEST_F(LabelTest, InvalidUtf8FromTheServerStillRenders) {
    auto* label = MakeLabel("ok \xff\xfe bad");
    Frame();
    EXPECT_NE(label->renderedTexture(), nullptr);
}

TEST_F(LabelTest, EmptyTextDrawsNothing) {
    auto* label = MakeLabel("");
    Frame();
    EXPECT_EQ(label->renderedTexture(), nullptr);
    EXPECT_TRUE(renderer->commands().empty());
}

}  // namespace
