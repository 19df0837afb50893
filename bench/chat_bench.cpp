// The chat's line list with 10,000 cached lines (a quarter of them the player's, texts of one to six
// lines) in the chat window's 810 x 400 list, with the real line templates, headless on the offscreen
// renderer: scrolled from the top to the bottom a step per frame. Counters: the rows alive (in sight plus
// the one kept) after the first screen and after the whole way down, the most in sight at once, the rows
// made on the way (rows are made as they come into view and never reused), the scene objects and the
// resident memory before and after (flat). CPU per scrolled frame is paired with a frame of the same list
// at rest.
//
// Opening a conversation of 500 messages: from the GET_CONVERSATION reply to the end of the first frame
// that draws its messages, paired with decoding the same reply alone.
#include "communication/chat/ChatBuffer.hpp"
#include "communication/chat/ChatComponentTypes.hpp"
#include "communication/chat/ChatScroll.hpp"
#include "communication/mail/MailConversation.hpp"
#include "core/net/JsonHelper.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "PairedReference.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::ui::RectTransform;

constexpr int kLines = 10000;
constexpr int kMessages = 500;
constexpr float kStep = 37.0f;

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

int CountObjects(const engine::SceneObject* o) {
    int n = 1;
    for (const auto* c : o->children()) {
        n += CountObjects(c);
    }
    return n;
}

std::string Text(int i) {
    static const std::string words = "Scouts saw riders by the river; the mill is burning and the wall holds. ";
    std::string text;
    for (int k = 0; k <= i % 6; ++k) {
        text += words;
    }
    return text + std::to_string(i);
}

struct Scene {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::TemplateLibrary> library = std::make_shared<engine::TemplateLibrary>("popup");
    engine::SceneObject* canvas = nullptr;
    RectTransform* view = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;

    Scene() {
        engine::Log::SetConsoleLevel(engine::LogLevel::ERROR);
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(1280, 720);
        engine::Graphics::SetRenderer(std::make_unique<engine::OffscreenRenderer>(1280, 720));
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        ChatComponentTypes::Register();
        const auto folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "popup" / "templates";
        for (const char* name : {"ChatMyItem", "ChatOtherItem", "ChatEmptyItem", "ConvMyItem", "ConvOtherItem"}) {
            std::ifstream file(folder / (std::string(name) + ".json"));
            std::stringstream text;
            text << file.rdbuf();
            library->AddTemplate(name, text.str());
        }
        engine::SceneObject::Create("Managers")->AddComponent<QueueCoroutineManager>();
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        view = RectTransform::Of(engine::SceneObject::Create("Lines", canvas));
        view->SetSizeDelta({810, 400});
        auto* viewport = RectTransform::Of(engine::SceneObject::Create("Viewport", view->gameObject()));
        viewport->SetAnchors({0, 0}, {1, 1});
        auto* content = RectTransform::Of(engine::SceneObject::Create("Content", viewport->gameObject()));
        scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
    }
    ~Scene() {
        engine::Runtime::Shutdown();
        engine::Graphics::SetRenderer(nullptr);
        engine::Time::SetClock(nullptr);
        engine::Log::SetConsoleLevel(engine::LogLevel::INFO);
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        engine::Runtime::RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
};

void BM_ChatScroll10000Lines(benchmark::State& state) {
    Scene scene;
    auto* chat = scene.view->gameObject()->AddComponent<Chat::ChatScroll>();
    chat->myPrefab = scene.library->LoadTemplate("ChatMyItem");
    chat->otherPrefab = scene.library->LoadTemplate("ChatOtherItem");
    chat->emptyInitPrefab = scene.library->LoadTemplate("ChatEmptyItem");
    chat->spacing = 6;
    std::vector<Chat::ChatItemPreview> lines(1);  // the caches' placeholder heads the room
    for (int i = 0; i < kLines; ++i) {
        Chat::ChatItemPreview line;
        line.messageId = i + 1;
        line.message = Text(i);
        line.date = "10:00";
        line.userView = SimpleUserView{i % 4 == 0 ? 1 : 100 + i % 50, "Player" + std::to_string(i % 50), "", i % 9};
        line.isMyMessage = i % 4 == 0;
        lines.push_back(std::move(line));
    }
    scene.Frame();
    chat->SetMessages(lines);
    scene.Frames(40);
    auto* list = chat->adapter->list();
    list->JumpTo(0);
    scene.Frames(3);
    const int liveFirst = list->visibleHolderCount() + list->heldHolderCount();
    const int madeFirst = list->holdersCreated();
    const long residentFirst = ResidentKiB();
    const int objectsFirst = CountObjects(scene.view->gameObject());
    int mostInSight = 0;
    auto* content = scene.scroll->content();
    const float end = list->contentHeight() - 400;
    // the whole way down once, then the timed frames keep scrolling from the top again
    for (float y = 0; y < end; y += 400) {
        content->SetAnchoredPosition({0, y});
        scene.Frame();
        mostInSight = std::max(mostInSight, list->visibleHolderCount());
    }
    const int liveAfter = list->visibleHolderCount() + list->heldHolderCount();
    const long residentAfter = ResidentKiB();
    const int objectsAfter = CountObjects(scene.view->gameObject());
    float y = 0;
    PairedReference paired(state);
    for (auto _ : state) {
        y += kStep;
        if (y > end) {
            y = 0;
        }
        content->SetAnchoredPosition({0, y});
        scene.Frame();
    }
    paired.Against([&] { scene.Frame(); });
    state.counters["liveRowsFirstScreen"] = liveFirst;
    state.counters["liveRowsAfterAll"] = liveAfter;
    state.counters["mostInSight"] = mostInSight;
    state.counters["rowsMadeFirstScreen"] = madeFirst;
    state.counters["objectsFirstScreen"] = objectsFirst;
    state.counters["objectsAfterAll"] = objectsAfter;
    state.counters["residentGrowthKiB"] = double(residentAfter - residentFirst);
}

std::string ConversationReply() {
    MailAndReports::SingleConversationView view;
    view.user = SimpleUserView{8, "Ann", "", 2};
    view.conversationId = 8;
    view.conversation.emplace();
    for (int i = 0; i < kMessages; ++i) {
        view.conversation->push_back({std::to_string(i), Text(i), "Yesterday", i % 3 == 0});
    }
    return engine::json::Write(view);
}

void BM_OpenConversation500(benchmark::State& state) {
    Scene scene;
    auto* messages = scene.view->gameObject()->AddComponent<MailAndReports::MailMessagesScroll>();
    messages->myPrefab = scene.library->LoadTemplate("ConvMyItem");
    messages->otherPrefab = scene.library->LoadTemplate("ConvOtherItem");
    MailAndReports::MailConversation conversation;
    conversation.parts.messages = messages;
    conversation.Listen(scene.canvas);
    ChatBuffer buffer;
    scene.Frames(5);
    const std::string reply = ConversationReply();
    auto list = [&] { return messages->adapter->list(); };
    int frames = 0;
    PairedReference paired(state);
    for (auto _ : state) {
        messages->SetItemCount(0);
        conversation.currentConversationView.reset();
        buffer.ExecuteCommand(15005, reply);
        do {
            scene.Frame();
            ++frames;
        } while (list()->visibleHolderCount() == 0);
    }
    paired.Against([&] { benchmark::DoNotOptimize(JsonHelper::ToObject<MailAndReports::SingleConversationView>(reply)); });
    state.counters["framesToFirstDraw"] = double(frames) / double(state.iterations());
    state.counters["rowsInSight"] = list()->visibleHolderCount();
}

BENCHMARK(BM_ChatScroll10000Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenConversation500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
