/*
 * Checks how a label turns text into a texture and when it has to do that work again. New text,
 * size or width costs a new texture, a new colour costs a texture but no layout, and opacity or
 * tint changes only the draw. Tests run a frame to settle the label, change one thing, run more
 * frames and compare the counters or the last draw command. The link tests go on to map screen
 * points back to link addresses and to send clicks through a handler to the URL opener.
 */
#include "UiFixture.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LinkHandler.hpp"

#include "engine/log/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/FontLibrary.hpp"

#include <string>
#include <vector>

using engine::ui::Label;

namespace {

class LabelTest : public UiFixture {
protected:
    Label* MakeLabel(const char* text) {
        // The corner at (10, 10) and the width of 300 return in the link tests, where OnLine works
        // out screen points from them.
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
    // Moving the label changes only where the texture is drawn, so this must not cause a render
    // either.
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
    // The tint's own alpha is 1, so the draw's alpha of 0.5 below can come only from the group.
    label->SetTransitionTint({0.5f, 0.5f, 0.5f, 1});
    Frame();
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_FLOAT_EQ(renderer->commands().back().tint.a, 0.5f);
}

TEST_F(LabelTest, FadingItsColourDrawsTheSameTextureFainter) {
    auto* label = MakeLabel("zzz");
    Frame();
    // Only alpha changes here; red, green and blue stay as they were rendered, so the draw's tint
    // can carry the fade.
    label->SetColor({1, 1, 1, 0.25f});
    Frame();
    EXPECT_EQ(label->renderCount(), 1);
    EXPECT_FLOAT_EQ(renderer->commands().back().tint.a, 0.25f);
    const auto& px = label->renderedTexture()->pixels();
    uint8_t strongest = 0;
    // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits the
    // alpha bytes alone.
    for (size_t i = 3; i < px.size(); i += 4) {
        strongest = std::max(strongest, px[i]);
    }
    EXPECT_EQ(strongest, 255);  // glyph coverage only: the fade is not in the texture
    // Alpha stays at 0.25, so it is the change from white to red that forces the second render.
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
    // The 0.5 is already in the pixels of the untagged run; tinting the draw as well would fade
    // that run to 0.25.
    EXPECT_FLOAT_EQ(renderer->commands().back().tint.a, 1.0f);
}

struct Change {
    const char* name;
    void (*apply)(Label&);
};

// The names become part of the generated test names, so they must be unique and hold no spaces or
// punctuation.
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
    // The first frame after the change brings the count from 1 to 2; the second must leave it
    // there.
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
    // Glyph and line heights are rounded to pixels at each scale, so the doubled height may be off
    // by a pixel or two.
    EXPECT_NEAR(label->renderedTexture()->height(), 2 * small, 2);
    // Drawn at the same place in canvas units, twice the pixels.
    EXPECT_NEAR(renderer->commands().back().dst.height, label->renderedTexture()->height(), 0.5);
}

TEST_F(LabelTest, InvalidUtf8FromTheServerStillRenders) {
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so the decoder has to get past them and
    // still produce the rest.
    auto* label = MakeLabel("ok \xff\xfe bad");
    Frame();
    EXPECT_NE(label->renderedTexture(), nullptr);
}

TEST_F(LabelTest, NothingIsLaidOutAgainWhileNothingChanges) {
    auto* label = MakeLabel("<b>Wrapped</b> text that <color=red>needs</color> two lines at this width");
    Frame();
    const int layouts = label->layoutCount();
    EXPECT_EQ(label->renderCount(), 1);
    for (int i = 0; i < 5; ++i) {
        (void)label->preferredHeight();
        Frame();
    }
    EXPECT_EQ(label->layoutCount(), layouts);
    label->SetColor({0, 1, 0, 1});  // a new look, the same lines
    Frame();
    EXPECT_EQ(label->layoutCount(), layouts);
    EXPECT_EQ(label->renderCount(), 2);
}

TEST_F(LabelTest, PreferredSizeOfTheLaidOutText) {
    auto* label = MakeLabel("one two three four five six seven eight");
    // A width of 10000 leaves the text on one line. Measuring works without a frame having run.
    const float oneLine = label->PreferredHeightAt(10000);
    const float width = label->preferredWidth();
    EXPECT_GT(width, 100);
    EXPECT_GT(oneLine, 10);
    // Half the width needs at least two lines; the rectangle's own width gives preferredHeight.
    EXPECT_GE(label->PreferredHeightAt(width / 2), 2 * oneLine - 1);
    engine::ui::RectTransform::Find(label->gameObject())->SetSizeDelta({width / 2, 50});
    EXPECT_FLOAT_EQ(label->preferredHeight(), label->PreferredHeightAt(width / 2));
    // 32 letters and 7 spaces.
    EXPECT_EQ(label->characterCount(), 39u);
}

TEST_F(LabelTest, BrokenMarkupIsLaidOutAsItsText) {
    const char* broken[] = {"<b>bold and open", "<color=#12>x</color>", "<link>a</link>", "a </b> <font=>b",
                            "<size=99999>x</size>", "<<b>>", "<"};
    for (const char* text : broken) {
        auto* label = MakeLabel(text);
        // Without wrapping, the preferred width is that of the whole line, so the two labels can
        // be compared.
        label->SetHorizontalOverflow(Label::WrapMode::OVERFLOW);
        auto* plain = MakeLabel(text);
        plain->SetHorizontalOverflow(Label::WrapMode::OVERFLOW);
        // With rich text off the tags count as ordinary characters, which makes this width the
        // upper limit. If the size of 99999 were obeyed, the first label would go far beyond it.
        plain->SetRichText(false);
        EXPECT_GT(label->preferredWidth(), 0) << text;
        EXPECT_GT(label->preferredHeight(), 0) << text;
        EXPECT_LE(label->preferredWidth(), plain->preferredWidth() + 1) << text;
    }
}

TEST_F(LabelTest, FontAssetsChangeTheLook) {
    engine::FontLibrary::RegisterFont("Test.Fonts/Mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // A proportional face gives the letter i a narrow advance and a monospaced one a full cell, so
    // the width tells which face was used.
    auto* sans = MakeLabel("iiiiiiii");
    auto* tagged = MakeLabel("<font=\"Test.Fonts/Mono\">iiiiiiii</font>");
    auto* field = MakeLabel("iiiiiiii");
    field->SetFont("Test.Fonts/Mono");
    EXPECT_GT(tagged->preferredWidth(), sans->preferredWidth() + 10);
    EXPECT_FLOAT_EQ(field->preferredWidth(), tagged->preferredWidth());

    // Capturing starts before the unknown name is set, so a report at any later point is counted.
    engine::LogCapture log;
    auto* unknown = MakeLabel("iiiiiiii");
    unknown->SetFont("Nobody/Knows");
    EXPECT_FLOAT_EQ(unknown->preferredWidth(), sans->preferredWidth());
    Frame();
    Frame();
    EXPECT_EQ(log.Count("Nobody/Knows"), 1u);
}

class LabelLinks : public LabelTest {
protected:
    void SetUp() override {
        LabelTest::SetUp();
        // Addresses are recorded instead of being opened. The lambda holds this, so TearDown has
        // to remove it before the fixture is destroyed.
        engine::Application::SetUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        // Three lines: plain, a link, a link of another scheme.
        label = MakeLabel(
            "Plain line\n<link=\"https://example.org/news?id=7\"><color=#3399FFFF>Read more</color></link>\n"
            "<link=\"javascript:alert(1)\">Trap</link>");
        engine::ui::RectTransform::Find(label->gameObject())->SetSizeDelta({300, 100});
        label->SetAlignment(engine::ui::TextAnchor::UPPER_LEFT);
        handler = label->gameObject()->AddComponent<engine::ui::LinkHandler>();
        handler->onLinkClicked = [this](const std::string& address) { heard.push_back(address); };
        Frame();
        line = label->PreferredHeightAt(300) / 3;
    }
    void TearDown() override {
        engine::Application::SetUrlOpener(nullptr);
        LabelTest::TearDown();
    }
    // A point on the n-th line (from the top), x units from the label's left edge, in screen pixels.
    engine::Vec2 OnLine(int n, float x) const { return {10 + x, 10 + 100 - line * (float(n) + 0.5f)}; }

    Label* label = nullptr;
    engine::ui::LinkHandler* handler = nullptr;
    float line = 0;
    std::vector<std::string> opened;
    std::vector<std::string> heard;
};

TEST_F(LabelLinks, HitTestTellsWhichLink) {
    EXPECT_EQ(label->LinkAtScreenPoint(OnLine(1, 5)), std::optional<std::string>("https://example.org/news?id=7"));
    EXPECT_EQ(label->LinkAtScreenPoint(OnLine(1, 45)), std::optional<std::string>("https://example.org/news?id=7"))
        << "the blank inside the link";
    EXPECT_EQ(label->LinkAtScreenPoint(OnLine(2, 5)), std::optional<std::string>("javascript:alert(1)"));
    EXPECT_EQ(label->LinkAtScreenPoint(OnLine(0, 5)), std::nullopt);    // plain text
    EXPECT_EQ(label->LinkAtScreenPoint(OnLine(1, 280)), std::nullopt);  // beyond the words
    EXPECT_EQ(label->LinkAtScreenPoint({500, 500}), std::nullopt);     // outside the label
}

TEST_F(LabelLinks, OnlyWebAddressesOpen) {
    engine::LogCapture log;
    Click(OnLine(1, 5));
    Click(OnLine(2, 5));
    Click(OnLine(0, 5));
    // The handler reports both links whatever their scheme, while the opener receives only the
    // https one. The click on the plain line reaches neither.
    EXPECT_EQ(heard, (std::vector<std::string>{"https://example.org/news?id=7", "javascript:alert(1)"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/news?id=7"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "javascript:alert(1)"));
}

TEST_F(LabelLinks, LinksFollowTheAlignment) {
    label->SetText("<link=\"https://a.org\">ab</link>\nA much longer second line");
    Frame();
    ASSERT_EQ(label->LinkAtScreenPoint(OnLine(0, 3)), std::optional<std::string>("https://a.org"));
    // The block is as wide as its widest line, here the second one.
    const float blockWidth = label->preferredWidth();
    label->SetAlignment(engine::ui::TextAnchor::UPPER_RIGHT);
    Frame();
    // The short first line now ends at the block's right edge, which sits at the label's right edge.
    EXPECT_EQ(label->LinkAtScreenPoint(OnLine(0, 3)), std::nullopt);
    EXPECT_EQ(label->LinkAtScreenPoint(OnLine(0, 300 - 3)), std::optional<std::string>("https://a.org"));
    // This point is 3 units inside the block's left edge. With a block of 240 it is x = 63, where
    // only the longer line reaches, so lines are aligned one by one and not as a block.
    EXPECT_EQ(label->LinkAtScreenPoint(OnLine(0, 300 - blockWidth + 3)), std::nullopt);
}

TEST_F(LabelTest, EmptyTextDrawsNothing) {
    // Without text there is no texture at all, so users of renderedTexture() must expect null.
    auto* label = MakeLabel("");
    Frame();
    EXPECT_EQ(label->renderedTexture(), nullptr);
    EXPECT_TRUE(renderer->commands().empty());
}

}  // namespace
