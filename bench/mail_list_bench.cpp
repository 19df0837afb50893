// The mail and reports window on its real templates with 5,000 report rows, scrolled a step per frame from
// top to bottom. Paired with a plain loop that keeps as many row views as the list has in sight, made from
// the same row template, positions them by hand and fills in the rows that come into sight: the difference
// is what the list and the window cost per scrolled frame. Counters: rows alive (equal to the rows in
// sight), rows made in all, scene objects and resident memory after one pass through every row (flat).
#include "bench/HeadlessBench.hpp"
#include "bench/PairedReference.hpp"
#include "communication/mail/MailAndReportsScript.hpp"
#include "communication/mail/MailAndReportsTabScroll.hpp"
#include "communication/mail/MailAndReportsView.hpp"
#include "communication/mail/MailComponentTypes.hpp"
#include "communication/mail/ReportCommand.hpp"
#include "communication/mail/ReportsTabComponentScript.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "tests/PopupBundleSource.hpp"

#include "bench/SceneCounters.hpp"

#include "app/ClientApp.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::ui::RectTransform;
using namespace MailAndReports;

constexpr int kRows = 5000;
constexpr float kStep = 37.0F;  // units scrolled per frame

using bench::CountObjects;
using bench::ResidentKiB;

std::shared_ptr<ReportsTabComponentView> RowView(int i) {
    auto row = std::make_shared<ReportsTabComponentView>();
    row->id = i + 1;
    row->desc = "Battle report " + std::to_string(i + 1);
    row->time = "12:" + std::to_string(10 + i % 50);
    row->viewed = i % 3 == 0;
    row->reportType = REPORT_TYPE(i % 4);
    return row;
}

struct Scene : bench::HeadlessBench {
    std::shared_ptr<engine::TemplateLibrary> library = std::make_shared<engine::TemplateLibrary>("popup");
    engine::SceneObject* canvas = nullptr;

    Scene() : HeadlessBench(std::make_unique<engine::NullRenderer>(1280, 720)) {
        // the window's template names components of several areas (the conversation is the chat's)
        ClientApp::RegisterComponentTypes();
        engine::ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
        engine::ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
        popupsource::AddPopupBundle(*library);
        engine::SceneObject::Create("Managers")->AddComponent<QueueCoroutineManager>();
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        RectTransform::Of(canvas)->SetSizeDelta({1280, 720});
    }
    // the scene's objects go before the templates they came from
    ~Scene() { engine::Runtime::Shutdown(); }
};

void BM_MailListScroll(benchmark::State& state) {
    Scene scene;
    const auto prefab = scene.library->LoadTemplate("MailAndReports");
    auto* root = prefab ? engine::TemplateLoader::Instantiate(*prefab, scene.canvas) : nullptr;
    if (root == nullptr) {
        state.SkipWithError("the mail window's template did not load");
        return;
    }
    auto* window = root->GetComponent<MailAndReportsScript>();
    window->InitItems(std::make_shared<MailAndReportsPopupView>(MAIL_AND_REPORTS_TAB_ID::REPORT, -1));
    for (int i = 0; i < 5; ++i) {
        scene.Frame();
    }
    auto page = std::make_shared<MailAndReportsView>();
    page->selectedTabId = MAIL_AND_REPORTS_TAB_ID::REPORT;
    page->firstShowIndex = 1;
    for (int i = 0; i < kRows; ++i) {
        page->reportPreviews.push_back(*RowView(i));
    }
    Messenger<std::shared_ptr<MailAndReportsView>>::Broadcast(REPORT_COMMAND::GET_REPORTS_LIST, page);
    for (int i = 0; i < 4; ++i) {
        scene.Frame();
    }
    auto* list = window->scroll->list.Get();
    auto* content = list->gameObject()->GetComponent<engine::ui::ScrollRect>()->content();
    const float end = list->contentHeight() - 560;
    const long residentFirst = ResidentKiB();
    const int objectsFirst = CountObjects(content->gameObject());
    const int aliveFirst = list->visibleHolderCount() + list->heldHolderCount();
    float y = 0;
    for (; y < end; y += 500) {
        content->SetAnchoredPosition({0, y});
        scene.Frame();
    }
    const int objectsAfter = CountObjects(content->gameObject());
    y = 0;
    PairedReference paired(state);
    for (auto _ : state) {
        y = y + kStep > end ? 0 : y + kStep;
        content->SetAnchoredPosition({0, y});
        scene.Frame();
    }
    state.counters["rowsInSight"] = double(list->visibleHolderCount());
    state.counters["rowsAliveFirstScreen"] = double(aliveFirst);
    state.counters["rowsAlive"] = double(list->visibleHolderCount() + list->heldHolderCount());
    state.counters["rowsMadeInAll"] = double(list->holdersCreated());
    state.counters["objectsFirstScreen"] = double(objectsFirst);
    state.counters["objectsAfterAll"] = double(objectsAfter);
    state.counters["residentGrowthKiB"] = double(ResidentKiB() - residentFirst);

    // The reference: the same number of row views from the same template, placed and filled by hand, in
    // the same scene once the window is gone.
    engine::Object::Destroy(root);
    scene.Frame();
    Scene& reference = scene;
    auto* viewport = RectTransform::Of(engine::SceneObject::Create("Viewport", reference.canvas));
    viewport->SetSizeDelta({380, 560});
    auto* refContent = RectTransform::Of(engine::SceneObject::Create("Content", viewport->gameObject()));
    refContent->SetAnchors({0, 1}, {1, 1});
    refContent->SetPivot({0.5F, 1});
    const int views = std::max(1, int(state.counters["rowsInSight"]));
    const auto rowTemplate = reference.library->LoadTemplate("MailAndReportsRow");
    std::vector<ReportsTabComponentScript*> rows;
    std::vector<int> shown(size_t(views), -1);
    for (int k = 0; k < views; ++k) {
        rows.push_back(
            engine::TemplateLoader::Instantiate(*rowTemplate, refContent->gameObject())->GetComponent<ReportsTabComponentScript>());
    }
    std::vector<std::shared_ptr<ReportsTabComponentView>> models;
    for (int i = 0; i < kRows; ++i) {
        models.push_back(RowView(i));
    }
    constexpr float kRowStep = 120;  // row and spacing
    float ry = 0;
    paired.Against([&] {
        ry = ry + kStep > end ? 0 : ry + kStep;
        refContent->SetAnchoredPosition({0, ry});
        const int first = int(ry / kRowStep);
        for (int k = 0; k < views && first + k < kRows; ++k) {
            const int index = first + k;
            const size_t slot = size_t(index % views);
            if (shown[slot] != index) {
                shown[slot] = index;
                RectTransform::Of(rows[slot]->gameObject())->SetAnchoredPosition({0, -index * kRowStep});
                rows[slot]->InitItems(models[size_t(index)], {}, nullptr, false);
            }
        }
        reference.Frame();
    });
}
BENCHMARK(BM_MailListScroll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
