// Rich text of 2,000 characters with 50 tags (colours, bold, sizes, a font asset and links), wrapped at
// 600 pixels. Per layout: parse and lay out the markup, paired with the layout of the same characters as
// one plain run. Per frame: a canvas with that label, where nothing changes, paired with a plain label of
// the same characters; the counters show that no frame lays the text out or renders it again.
#include "bench/HeadlessBench.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const char* const kWords[] = {"Гарнизон", "castle", "attack", "провинция", "hero", "золото", "march", "news"};

// 50 tags: 10 each of colour, bold, size, font and link, opened and closed (counted as one tag each).
std::string MarkedUpText() {
    engine::FontLibrary::RegisterFont("Bench/Readable", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    const char* const opens[] = {"<color=#FFA523FF>", "<b>", "<size=24>", "<font=\"Bench/Readable\">",
                                 "<link=\"https://example.org/n\">"};
    const char* const closes[] = {"</color>", "</b>", "</size>", "</font>", "</link>"};
    std::string text;
    size_t characters = 0;
    int tag = 0;
    int word = 0;
    while (characters < 2000) {
        const bool tagged = tag < 50 && word % 3 == 1;
        if (tagged) {
            text += opens[tag % 5];
        }
        const std::string w = kWords[word % 8];
        text += w;
        characters += engine::TextRasterizer::CountCharacters(w);
        if (tagged) {
            text += closes[tag % 5];
            ++tag;
        }
        text += ' ';
        ++characters;
        ++word;
    }
    return text;
}

const std::string& Text() {
    static const std::string text = MarkedUpText();
    return text;
}

engine::TextLayout Wrapped() {
    engine::TextLayout layout;
    layout.wrapWidth = 600;
    return layout;
}

void BM_RichTextLayout(benchmark::State& state) {
    const engine::TextRun base{{}, engine::Color::White(), 18};
    for (auto _ : state) {
        const auto runs = engine::ui::RichText::Parse(Text(), base);
        benchmark::DoNotOptimize(engine::TextRasterizer::Lay(runs, Wrapped()));
    }
    state.counters["characters"] = double(engine::ui::RichText::CharacterCount(Text()));
}

void BM_PlainTextLayout(benchmark::State& state) {
    const std::vector<engine::TextRun> runs{{engine::ui::RichText::StripTags(Text()), engine::Color::White(), 18}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::TextRasterizer::Lay(runs, Wrapped()));
    }
}

void Frames(benchmark::State& state, bool rich) {
    bench::HeadlessBench headless(std::make_unique<engine::NullRenderer>(1280, 720));
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* rt = engine::ui::RectTransform::Of(engine::SceneObject::Create("Body", canvas));
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({600, 700});
    auto* label = rt->gameObject()->AddComponent<engine::ui::Label>();
    label->SetFontSize(18);
    label->SetRichText(rich);
    label->SetText(rich ? Text() : engine::ui::RichText::StripTags(Text()));
    engine::Runtime::RunFrame();
    const int layouts = label->layoutCount();
    const int renders = label->renderCount();
    for (auto _ : state) {
        headless.Frame();
    }
    state.counters["relayouts"] = double(label->layoutCount() - layouts);
    state.counters["rerenders"] = double(label->renderCount() - renders);
}

void BM_RichTextUnchangedFrame(benchmark::State& state) {
    Frames(state, true);
}

void BM_PlainTextUnchangedFrame(benchmark::State& state) {
    Frames(state, false);
}

BENCHMARK(BM_RichTextLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RichTextUnchangedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextUnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
