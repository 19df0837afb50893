// The chat window with 10,000 lines in its world room's cache (a quarter of them the player's, texts of one
// to six lines), on the real templates and popup queue, headless on the offscreen renderer: scrolled from the top to the bottom a step per frame. Counters: the rows alive (in sight plus
// the one kept) after the first screen and after the whole way down, the most in sight at once, the rows
// made on the way (rows are made as they come into view and never reused), the scene objects and the
// resident memory before and after (flat). CPU per scrolled frame is paired with a frame of the same list
// at rest.
//
// Opening a conversation of 500 messages: from the GET_CONVERSATION reply to the end of the first frame
// that draws its messages, paired with decoding the same reply alone.
#include "communication/chat/ChatBuffer.hpp"
#include "communication/chat/ChatComponentTypes.hpp"
#include "communication/chat/ChatPopupScript.hpp"
#include "communication/chat/ChatScroll.hpp"
#include "communication/mail/MailConversation.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/state/DataScript.hpp"
#include "framework/popups/records/ChatView.hpp"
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
#include "PopupBenchScene.hpp"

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

// The conversation's message list as the mail window holds it: 810 x 400 on the scene's canvas.
struct ConversationList {
    RectTransform* view = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;

    explicit ConversationList(engine::SceneObject* parent) {
        view = RectTransform::Of(engine::SceneObject::Create("Messages", parent));
        view->SetSizeDelta({810, 400});
        auto* viewport = RectTransform::Of(engine::SceneObject::Create("Viewport", view->gameObject()));
        viewport->SetAnchors({0, 0}, {1, 1});
        auto* content = RectTransform::Of(engine::SceneObject::Create("Content", viewport->gameObject()));
        scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
    }
};

void Frames(benchscene::PopupBenchScene& scene, int n) {
    for (int i = 0; i < n; ++i) {
        scene.Frame();
    }
}

void BM_ChatScroll10000Lines(benchmark::State& state) {
    ChatComponentTypes::Register();
    benchscene::PopupBenchScene scene;
    DataScript::Reset();
    Chat::UpdateChatView room;
    room.chatTab = Chat::CHAT_TAB::GLOBAL;
    auto& lines = room.messages;
    for (int i = 0; i < kLines; ++i) {
        Chat::ChatItemPreview line;
        line.messageId = i + 1;
        line.message = Text(i);
        line.date = "10:00";
        line.userView = SimpleUserView{i % 4 == 0 ? 1 : 100 + i % 50, "Player" + std::to_string(i % 50), "", i % 9};
        line.isMyMessage = i % 4 == 0;
        lines.push_back(std::move(line));
    }
    DataScript::UpdateChatCache(room);
    scene.Show<Chat::ChatPopupScript>(std::make_shared<ChatView>());
    auto* window = scene.OnShow<Chat::ChatPopupScript>();
    Frames(scene, 60);
    Chat::ChatScroll* chat = window ? window->scroll.Get() : nullptr;
    if (chat == nullptr || chat->ItemCount() != kLines + 1) {
        state.SkipWithError("the chat did not show the room");
        return;
    }
    auto* list = chat->adapter->list();
    list->JumpTo(0);
    Frames(scene, 3);
    const int liveFirst = list->visibleHolderCount() + list->heldHolderCount();
    const int madeFirst = list->holdersCreated();
    const long residentFirst = ResidentKiB();
    engine::SceneObject* rows = chat->gameObject();
    const int objectsFirst = CountObjects(rows);
    int mostInSight = 0;
    auto* content = chat->scrollRect->content();
    const float end = list->contentHeight() - 400;
    // the whole way down once, then the timed frames keep scrolling from the top again
    for (float y = 0; y < end; y += 400) {
        content->SetAnchoredPosition({0, y});
        scene.Frame();
        mostInSight = std::max(mostInSight, list->visibleHolderCount());
    }
    const int liveAfter = list->visibleHolderCount() + list->heldHolderCount();
    const long residentAfter = ResidentKiB();
    const int objectsAfter = CountObjects(rows);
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
    ChatComponentTypes::Register();
    benchscene::PopupBenchScene scene;
    ConversationList shown(scene.popups);
    auto* messages = shown.view->gameObject()->AddComponent<MailAndReports::MailMessagesScroll>();
    messages->myPrefab = scene.library->LoadTemplate("ConvMyItem");
    messages->otherPrefab = scene.library->LoadTemplate("ConvOtherItem");
    MailAndReports::MailConversation conversation;
    conversation.parts.messages = messages;
    conversation.Listen(scene.popups);
    ChatBuffer buffer;
    Frames(scene, 5);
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
