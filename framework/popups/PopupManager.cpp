/*
 * Feeds popup views from the bus to the scene's popup host one at a time. AddPopupToQueue filters
 * a view and sorts it into popupQueue, then CheckShowNextPopup decides whether the host may take
 * the front view; closing a popup leads to the same decision, as does a loaded scene while views
 * wait. A view displaced by one for another template goes back into the queue. The back key is
 * also handled here, with a short block after each press, as is the overlay for leaving a scene.
 */
#include "framework/popups/PopupManager.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/popups/PopupTypeTable.hpp"
#include "framework/popups/PopupViewComparer.hpp"
#include "framework/tutorial/TutorialManager.hpp"

#include <algorithm>

// Clears Instance only when it points here, so an inert copy can go away without unhooking the
// working manager. OnDestroy makes the same test, and whichever runs second finds nothing to do.
PopupManager::~PopupManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PopupManager::Awake() {
    // A second instance stops before it adds listeners; otherwise two queues would feed the one
    // host.
    if (Instance != nullptr && Instance != this) {
        inert_ = true;
        return;
    }
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    engine::Input::EnsureInstalled();
    Messenger<std::shared_ptr<PopupView>>::AddListener(
        POPUP_EVENT::ADD_POPUP_TO_QUEUE,
        [this](std::shared_ptr<PopupView> view) { AddPopupToQueue(std::move(view)); }, gameObject());
    Messenger<>::AddListener(
        POPUP_EVENT::ON_BACKGROUND_CLICKED, [this] { DestroyPopup(); }, gameObject());
    // the popup on show went with the old scene; what waits is shown in the new one
    Messenger<>::AddListener(
        POPUP_EVENT::SCENE_LOADED,
        [this] {
            if (!popupQueue.empty()) {
                CheckShowNextPopup();
            }
        },
        gameObject());
}

void PopupManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PopupManager::Update() {
    if (!inert_) {
        CheckBackButton();
    }
}

void PopupManager::CheckBackButton() {
    if (engine::Input::GetKeyDown(engine::KeyCode::ESCAPE)) {
        BackAction();
    }
}

void PopupManager::AddPopupToQueue(std::shared_ptr<PopupView> view) {
    if (!view) {
        engine::Log::Warning("Null popup view dropped");
        return;
    }
    // An unknown type is only logged and the view goes on, since loading needs its template
    // address, not its type.
    if (!PopupTypeTable::IsKnown(view->type)) {
        engine::Log::Warning(
            fmt::format("Popup view of unknown type {} ({})", static_cast<int>(view->type), view->prefabUrl));
    }
    if (view->prefabUrl.empty()) {
        engine::Log::Warning(fmt::format("Popup view of type {} has no template address; dropped",
                                         EnumExtensions::GetName(view->type)));
        return;
    }
    if (!Tutorial::TutorialManager::CanShowPopup(*view)) {
        return;
    }
    Enqueue(std::move(view));
    CheckShowNextPopup();
}

void PopupManager::Enqueue(std::shared_ptr<PopupView> view) {
    // ahead of every view that is not strictly better, so the newest of equals comes first
    const PopupViewComparer better;
    // Stops at the first queued view that is not better, or at end() when all are, so the queue
    // stays sorted without another sort.
    const auto at =
        std::find_if(popupQueue.begin(), popupQueue.end(),
                     [&](const std::shared_ptr<PopupView>& queued) { return !better(queued, view); });
    popupQueue.insert(at, std::move(view));
}

std::shared_ptr<PopupView> PopupManager::GetNextViewByPriority() {
    if (popupQueue.empty()) {
        return nullptr;
    }
    PopupParent* host = PopupParent::Instance();
    if (host == nullptr || host->IsEmpty()) {
        auto view = popupQueue.front();
        popupQueue.erase(popupQueue.begin());
        return view;
    }
    // A popup loaded without a view has no priority to compare with, so nothing replaces it until
    // it closes.
    if (host->isLoaded() && !host->View) {
        return nullptr;
    }
    // Only a strictly lower priority waits: with priority 1 on show, a front view of 0 stays
    // queued and one of 1 takes over.
    if (host->View && popupQueue.front()->priority < host->View->priority) {
        return nullptr;
    }
    auto view = popupQueue.front();
    popupQueue.erase(popupQueue.begin());
    if (view->prefabUrl == host->prefabUrl) {
        return view;  // handed to the same window; the old view is done
    }
    if (host->View) {
        Enqueue(host->View);
    }
    return view;
}

// Leaves one view per template. If view was created at 10 and queued ones for the same address at
// 11 and 12, both leave the queue and the one from 12 is returned; on a tie the one found first
// stays.
std::shared_ptr<PopupView> PopupManager::TakeNewestForTemplate(std::shared_ptr<PopupView> view) {
    std::shared_ptr<PopupView> newest = view;
    std::erase_if(popupQueue, [&](const std::shared_ptr<PopupView>& queued) {
        if (queued->prefabUrl != view->prefabUrl) {
            return false;
        }
        if (queued->popup_creation_time > newest->popup_creation_time) {
            newest = queued;
        }
        return true;
    });
    return newest;
}

void PopupManager::CheckShowNextPopup() {
    // each pass either shows a view or drops one, so the queue bounds the loop
    while (true) {
        std::shared_ptr<PopupView> view = GetNextViewByPriority();
        if (!view) {
            Messenger<>::Broadcast(POPUP_EVENT::EMPTY_POPUP_QUEUE);
            return;
        }
        view = TakeNewestForTemplate(std::move(view));
        if (popupQueue.empty()) {
            Messenger<>::Broadcast(POPUP_EVENT::EMPTY_POPUP_QUEUE);
        }
        PopupParent* host = PopupParent::Instance();
        if (host == nullptr) {
            engine::Log::Error("No popup host to show " + view->prefabUrl);
            return;
        }
        host->SetView(view);
        // a host still loading another template gives it up: the late answer is then thrown away
        if (host->isLoading() && host->prefabUrl != view->prefabUrl) {
            host->DestroyPrefab();
        }
        host->SetUrl(view->prefabUrl);
        // A refused address shows as an empty prefabUrl with nothing loaded. View is cleared so
        // that the next pass does not weigh the queue against a view that cannot be shown.
        if (host->View == view && !host->isLoaded() && host->prefabUrl.empty()) {
            engine::Log::Error("Popup template address refused, view dropped: " + view->prefabUrl);
            host->View = nullptr;
            continue;
        }
        return;
    }
}

void PopupManager::DestroyPopup() {
    if (PopupParent* host = PopupParent::Instance()) {
        host->DestroyPopup();
    }
    CheckShowNextPopup();
}

void PopupManager::CloseAllPopups() {
    // Cleared first, because DestroyPopup goes on to show whatever still waits.
    popupQueue.clear();
    DestroyPopup();
}

void PopupManager::BackAction() {
    if (!blockEscape) {
        PopupParent* host = PopupParent::Instance();
        if (host != nullptr && host->isLoaded()) {
            host->OnBackButton();
        } else {
            Messenger<>::Broadcast(POPUP_EVENT::ON_BACK_BUTTON_PRESSED);
        }
    }
    // every press restarts the half second
    StartTask(BlockEscape(++escapeSerial_));
}

// Only the latest press lifts the block. Presses at 0 s and 0.3 s get serials 1 and 2: the first
// task wakes at 0.5 s, sees 2 and leaves the block set; the second lifts it at 0.8 s.
engine::Task PopupManager::BlockEscape(std::uint64_t serial) {
    blockEscape = true;
    co_await engine::WaitSeconds{BACK_KEY_BLOCK_SECONDS};
    if (serial == escapeSerial_) {
        blockEscape = false;
    }
}

engine::Task PopupManager::ShowLoadScreenStart() {
    if (!LoadSceneAnimationPrefab) {
        co_return;
    }
    if (PopupParent* host = PopupParent::Instance()) {
        co_await host->ShowSceneAnimation(LoadSceneAnimationPrefab);
    }
}

engine::Task PopupManager::WaitLoadScreenEnded() {
    co_await engine::NextFrame{};
}

void PopupManager::SetLowerResolution() {
    // Works from the current size, and the casts cut off the fraction: 1280 x 720 becomes 853 x
    // 480.
    engine::Screen::SetSize(static_cast<int>(engine::Screen::width() / 1.5),
                            static_cast<int>(engine::Screen::height() / 1.5));
}

void PopupManager::DescribeFields(engine::FieldList<PopupManager>& f) {
    f.Field("LoadSceneAnimationPrefab", &PopupManager::LoadSceneAnimationPrefab)
        .Field("LoadScreenStartPrefab", &PopupManager::LoadScreenStartPrefab)
        .Field("LoadScreenFinishPrefab", &PopupManager::LoadScreenFinishPrefab);
}

ENGINE_REGISTER_COMPONENT(PopupManager);
