/*
 * Fills the panel from its view and turns taps into server requests. Finish orders the build and
 * then goes through Close, which removes the panel and asks about the builders again. Both check
 * closed_, so only the first tap counts.
 */
#include "base/base/BuildersBusyScript.hpp"

#include "base/base/BuildingBuffer.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/text/CompositeFormat.hpp"
#include "framework/text/LocalizationHelper.hpp"

void BuildersBusyScript::DescribeFields(engine::FieldList<BuildersBusyScript>& f) {
    f.Field("desc", &BuildersBusyScript::desc)
        .Field("costIcon", &BuildersBusyScript::costIcon)
        .Field("cost", &BuildersBusyScript::cost)
        .Field("finishBtn", &BuildersBusyScript::finishBtn)
        .Field("closeBtn", &BuildersBusyScript::closeBtn)
        .Field("parentBtn", &BuildersBusyScript::parentBtn);
}

void BuildersBusyScript::InitItems(BuildersBusyView view) {
    // The handlers hold a Ref, so a tap arriving after the panel is gone does nothing.
    engine::Ref<BuildersBusyScript> self(this);
    if (auto* button = finishBtn.Get()) {
        button->SetOnClick([self] {
            if (auto* panel = self.Get()) {
                panel->Finish();
            }
        });
    }
    for (auto* button : {parentBtn.Get(), closeBtn.Get()}) {
        if (button != nullptr) {
            button->SetOnClick([self] {
                if (auto* panel = self.Get()) {
                    panel->Close();
                }
            });
        }
    }
    cellId = view.cellId;
    buildId = view.buildId;
    level = view.level;
    if (auto* text = desc.Get()) {
        // Once the key is taken the label's own is empty, so later calls must rely on descKey_.
        if (descKey_.empty()) {
            // a language change must not put the bare phrase back over the filled one
            descKey_ = text->phraseName;
            text->phraseName.clear();
        }
        // A phrase "{0} is being built" with the description "Wall" shows "Wall is being built".
        // Without a phrase the description stands alone.
        const std::string& phrase = LocalizationHelper::GetLocalizedText(descKey_);
        // the description is a value, never a format: a brace in it shows as written
        text->SetText(phrase.empty() ? view.descr : CompositeFormat::Format(phrase, view.descr));
    }
    if (auto* icon = costIcon.Get()) {
        icon->SetUrl(view.cost.url);
    }
    if (auto* amount = cost.Get()) {
        amount->SetText(std::to_string(view.cost.value));
    }
}

void BuildersBusyScript::Finish() {
    if (closed_) {
        return;
    }
    // The order is sent before Close, so the question about the builders follows it.
    BuildingBuffer::Build(cellId, buildId, true, level);
    Close();
}

void BuildersBusyScript::Close() {
    if (closed_) {
        return;
    }
    // Set before the removal, so a repeated tap cannot send the question twice.
    closed_ = true;
    engine::Object::Destroy(gameObject());
    BuildingBuffer::IsBuildersAvailable(cellId, buildId);
}
