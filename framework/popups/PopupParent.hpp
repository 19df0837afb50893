#pragma once
// The popup host of a scene: shows the popup queue's current view, carries the connection-lost slot and
// starts the scene transition overlay when its scene is left. One per scene, made on first use on the last
// child of the active scene's last root object.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Image.hpp"
#include "framework/popups/AbstractPopupParent.hpp"
#include "framework/popups/ConnectionLostParent.hpp"
#include "framework/transition/SceneAnimationContollerScript.hpp"

#include <memory>
#include <string>

class PopupParent : public AbstractPopupParent {
public:
    // The live host, made in the active scene when there is none.
    static PopupParent* Instance();
    // The live host or nullptr; never makes one.
    static PopupParent* Current() { return instance.Get(); }

    // Whether a lost link shows the connection-lost popup (true) or reconnects silently.
    bool showConnectionLostPopup = true;
    engine::Ref<ConnectionLostParent> connectionLostParent;
    // The transition overlay this host started, while it runs.
    engine::Ref<SceneAnimationContollerScript> sceneAnimationController;
    engine::Ref<engine::ui::Image> background;
    // Shown under the next host when it is made, then cleared.
    static inline std::shared_ptr<engine::Template> FinishLoadScreenPrefab;

    ~PopupParent() override;
    void Awake() override;
    void OnDestroy() override;

    // Sends the closing statistic of View, destroys the popup and forgets View.
    void DestroyPopup();
    void OnBackButton();
    // No script loaded and no view.
    bool IsEmpty() const { return !script && !View; }
    // No script, no instance and no address: nothing shown or loading.
    bool IsPopupParentEmpty() const { return !script && !obj && prefabUrl.empty(); }

    // Starts the transition overlay and waits until it covers the screen; nothing while one runs.
    engine::Task ShowSceneAnimation(std::shared_ptr<engine::Template> prefab);
    void SetBackground(bool active);

    // A template that does not load does not hold the queue: the view is dropped and the next one shown.
    void SetAsset(std::shared_ptr<engine::Template> prefab, const std::string& url) override;
    void SetPrefabFromUrl(engine::SceneObject* instance, const std::string& url) override;

    std::string TypeName() const override { return "PopupParent"; }

private:
    void OnTemplateFailed(const std::string& url);
    static inline engine::Ref<PopupParent> instance;
};
