#pragma once
// The panel that opens over the upgrade popup while the builders work on another building: it names that
// building and offers to finish it at once. Closing it asks the server again whether the builders are busy.
#include "base/base/BuildersBusyView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Label.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class BuildersBusyScript : public AbstractInitItems<BuildersBusyView> {
public:
    // Its phrase (the text's localization key, set on the template) takes the building's description as {0}.
    engine::Ref<AbstractText> desc;
    engine::Ref<ComponentSpriteScript> costIcon;
    engine::Ref<engine::ui::Label> cost;
    engine::Ref<SingleActionButton> finishBtn;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    // The building that occupies the builders.
    std::int32_t cellId = 0;
    std::int32_t buildId = 0;
    std::int32_t level = 0;

    void InitItems(BuildersBusyView view) override;
    // Builds the busy building at once, then closes.
    void Finish();
    // Removes the panel and asks whether the builders are still busy.
    void Close();

    std::string TypeName() const override { return "BuildersBusyScript"; }
    static void DescribeFields(engine::FieldList<BuildersBusyScript>& f);

private:
    // The label's phrase key, taken from it once: the label then shows the filled phrase, not the key's.
    std::string descKey_;
    bool closed_ = false;
};
