#pragma once
// The single popup queue. Views arrive on POPUP_EVENT ADD_POPUP_TO_QUEUE and wait ordered by priority and
// age; one is shown at a time in the active scene's popup host. A view of at least the shown view's
// priority replaces it (the replaced view waits again); a view for the template on show is handed to the
// same window. Of several views for one template only the newest is shown. Lives for the process: the
// first instance wins, later ones stay inert.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "framework/popups/PopupView.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class PopupManager : public engine::Component {
public:
    static inline PopupManager* Instance = nullptr;
    static constexpr double BACK_KEY_BLOCK_SECONDS = 0.5;

    // Sorted by PopupViewComparer.
    std::vector<std::shared_ptr<PopupView>> popupQueue;
    // The back key is ignored while set.
    bool blockEscape = false;
    // Scene data: the scene transition overlay; the other two are kept for the scene data, unused.
    std::shared_ptr<engine::Template> LoadSceneAnimationPrefab;
    std::shared_ptr<engine::Template> LoadScreenStartPrefab;
    std::shared_ptr<engine::Template> LoadScreenFinishPrefab;

    ~PopupManager() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Listener of ADD_POPUP_TO_QUEUE.
    void AddPopupToQueue(std::shared_ptr<PopupView> view);
    // Closes the popup on show and shows the next; also the listener of ON_BACKGROUND_CLICKED.
    void DestroyPopup();
    // Empties the queue, then closes the popup on show.
    void CloseAllPopups();
    // The back key: the popup's own back action, or ON_BACK_BUTTON_PRESSED when none is shown; then the
    // key is blocked for half a second.
    void BackAction();
    // Same check as every frame.
    void CheckBackButton();
    // Shows the next view if the host may take one.
    void CheckShowNextPopup();

    // The leave overlay of a scene switch, run to the point where it covers the screen.
    engine::Task ShowLoadScreenStart();
    // Waits one frame.
    engine::Task WaitLoadScreenEnded();

    // Queued views whose class is exactly T.
    template <class T>
    void ForEachPopup(const std::function<void(T&)>& action) {
        for (const auto& view : popupQueue) {
            if (typeid(*view) == typeid(T)) {
                action(static_cast<T&>(*view));
            }
        }
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetViewsFromQueue() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& view : popupQueue) {
            if (typeid(*view) == typeid(T)) {
                out.push_back(std::static_pointer_cast<T>(view));
            }
        }
        return out;
    }

    // The screen resolution divided by 1.5.
    void SetLowerResolution();

    std::string TypeName() const override { return "PopupManager"; }
    static void DescribeFields(engine::FieldList<PopupManager>& f);

private:
    // The view to show now, taken out of the queue, or none.
    std::shared_ptr<PopupView> GetNextViewByPriority();
    // Takes every queued view for the same template out of the queue; the newest of them and view is shown.
    std::shared_ptr<PopupView> TakeNewestForTemplate(std::shared_ptr<PopupView> view);
    void Enqueue(std::shared_ptr<PopupView> view);
    engine::Task BlockEscape(std::uint64_t serial);

    bool inert_ = false;
    std::uint64_t escapeSerial_ = 0;
};
