#pragma once
// The tutorial host of a scene: a template slot that shows the running tutorial's template and hands it
// the view. One per scene, made on first use where the popup host goes.
#include "engine/runtime/Object.hpp"
#include "framework/assets/PrefabParent.hpp"
#include "framework/tutorial/AbstractTutorial.hpp"
#include "framework/tutorial/SingleTutorialView.hpp"

#include <memory>
#include <string>

namespace engine::ui {
class Canvas;
}

namespace Tutorial {

class AbstractTutorialParent : public PrefabParent<AbstractTutorial> {
public:
    std::shared_ptr<SingleTutorialView> View;

    // View = view; the script gets it once the template is loaded.
    void SetView(std::shared_ptr<SingleTutorialView> view) {
        View = std::move(view);
        SetAction([this] { InitPopup(); });
    }
    void InitPopup() {
        if (AbstractTutorial* tutorial = script.Get(); tutorial != nullptr && View) {
            tutorial->InitItems(View);
        }
    }
};

class TutorialParent : public AbstractTutorialParent {
public:
    // The live host, made in the active scene when there is none.
    static TutorialParent* Instance();
    // The live host or nullptr; never makes one.
    static TutorialParent* Current() { return instance.Get(); }

    static constexpr int SORTING_ORDER = 100;

    engine::Ref<engine::ui::Canvas> cnvs;
    // Whether the tutorial's layer takes the pointer.
    bool raycaster = true;

    ~TutorialParent() override;
    void Awake() override;
    void OnDestroy() override;

    void SetGraphicRaycasterEnabled(bool enabled) { raycaster = enabled; }
    void OnBackButton();
    // Destroys the template and forgets the view.
    void DestroyTutorial();
    // No script and no view.
    bool IsEmpty() const { return !script && !View; }
    // No script, no instance and no address.
    bool IsHostEmpty() const { return !script && !obj && prefabUrl.empty(); }

    // A template that does not load, or has no tutorial script, ends the tutorial: nothing would run it,
    // and the popup queue's gate would wait for it for ever.
    void SetAsset(std::shared_ptr<engine::Template> prefab, const std::string& url) override;
    void SetPrefabFromUrl(engine::SceneObject* instance, const std::string& url) override;

    std::string TypeName() const override { return "Tutorial::TutorialParent"; }

private:
    void OnTemplateFailed(const std::string& url);
    static inline engine::Ref<TutorialParent> instance;
};

}  // namespace Tutorial
