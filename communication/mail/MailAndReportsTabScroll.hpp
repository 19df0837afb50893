#pragma once
// The mail and report rows on a recycling list: only the rows in sight have views; each row is measured
// once by its content fitter (invisible until then) and keeps that height.
#include "communication/mail/TabComponentScrollItemModel.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RecyclingList.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
class Sprite;
class Template;
}  // namespace engine

namespace MailAndReports {

class MailAndReportsTabScroll : public engine::Component {
public:
    using Model = std::shared_ptr<TabComponentScrollItemModel>;

    struct MyParams {
        engine::Ref<engine::SceneObject> krytilkoGO;
        MailAndReportsScript* parentScript = nullptr;
        std::shared_ptr<engine::Template> prefab;
        float prefabInitialHeight = 144;
        std::vector<Model> data;
        float spacing = 0;
    };
    class MailAndReportsScrollRectAdapter;

    // As the template sets them; copied into adapterParams when the list wakes.
    engine::Ref<engine::SceneObject> krytilkoGO;
    std::shared_ptr<engine::Template> prefab;
    float prefabInitialHeight = 144;
    float spacing = 0;

    MyParams adapterParams;
    engine::Ref<engine::ui::RecyclingList> list;
    bool initDone = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Appends after the rows listed; before the list is set up the rows wait and go in front of it.
    void AddNewItems(std::vector<Model> newModels);
    // Drops the kept views, the models and the rows in sight.
    void Clear();
    // Hides every row without forgetting the models (a page of the tab not shown).
    void HideAll();
    // Measures the model's row again when it is in sight, else when it comes into sight.
    void RefreshItemSize(const Model& model);
    // The first row with that id takes the background, when it is in sight.
    void UpdateTabBackground(std::int64_t tabId, const std::shared_ptr<engine::Sprite>& sprite);
    // Every row in sight takes its background from the window again.
    void RefreshBackgrounds();
    void JumpTo(int index);
    bool IsScrolledToEnd() const;
    int Count() const { return int(adapterParams.data.size()); }

    std::string TypeName() const override { return "MailAndReports::MailAndReportsTabScroll"; }
    static void DescribeFields(engine::FieldList<MailAndReportsTabScroll>& f);

private:
    engine::Task SetUp();
    engine::Task AppendWhenReady(std::vector<Model> newModels);
    engine::Task HideSpinner();

    std::shared_ptr<MailAndReportsScrollRectAdapter> adapter_;
    float lastOffset_ = 0;
};

}  // namespace MailAndReports
