/*
 * Fills one bonus row and resizes it when tapped. InitItems creates a text line for each bonus and
 * binds the tap; Toggle then derives the row's height from the lines found in the container, so
 * the lines must be in place before the first opening.
 */
#include "progression/rank/RankBonusItemScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "progression/account/ProgressionUi.hpp"

namespace Rank {

namespace Ui = Progression::Ui;

namespace {

// Returns null when the line is missing or has too few children, so index 1 on a one-child line
// gives null. The result goes unchecked into Ui::SetText.
AbstractText* TextOfChild(engine::SceneObject* object, size_t index) {
    if (object == nullptr || object->children().size() <= index) {
        return nullptr;
    }
    return object->children()[index]->GetComponent<AbstractText>();
}

}  // namespace

void RankBonusItemScript::DescribeFields(engine::FieldList<RankBonusItemScript>& f) {
    using S = RankBonusItemScript;
    f.Field("mainRT", &S::mainRT)
        .Field("iconComponent", &S::iconComponent)
        .Field("nameText", &S::nameText)
        .Field("btn", &S::btn)
        .Field("container", &S::container)
        .Field("arrowTransform", &S::arrowTransform)
        .Field("infoPrefab", &S::infoPrefab)
        .Field("verticalGroup", &S::verticalGroup);
}

void RankBonusItemScript::InitItems(RankBonusView view) {
    auto* list = container.Get();
    // Clearing comes first so that filling the row again does not stack new lines under the old
    // ones.
    TransformUtils::ClearContainer(list);
    Ui::Load(iconComponent.Get(), view.rankIconUrl);
    Ui::SetText(nameText.Get(), view.rankName);
    if (list != nullptr && infoPrefab) {
        // A rank without bonuses still gets one line with a localized text, so the opened list is
        // not blank.
        if (view.bonus.empty()) {
            auto* line = engine::TemplateLoader::Instantiate(*infoPrefab, list);
            Ui::SetText(TextOfChild(line, 0), LocalizationHelper::GetLocalizedText("GENERAL_EMPTY_BONUS"));
        }
        for (const auto& entry : view.bonus) {
            auto* line = engine::TemplateLoader::Instantiate(*infoPrefab, list);
            Ui::SetText(TextOfChild(line, 0), "- " + entry.key);
            Ui::SetText(TextOfChild(line, 1), entry.value);
        }
    }
    Ui::Bind(btn.Get(), [this] { Toggle(); });
}

// Flips the state, then brings list, row height and arrow into line with it; each part is skipped
// if its reference is missing.
void RankBonusItemScript::Toggle() {
    opened = !opened;
    auto* list = container.Get();
    if (list != nullptr) {
        const float s = opened ? 1.0F : 0.0F;
        // Closing scales the list to zero instead of deactivating it, so the lines stay and need
        // no rebuilding.
        engine::ui::RectTransform::Of(list)->SetLocalScale({s, s, 1});
    }
    if (auto* rect = mainRT.Get()) {
        float height = MIN_SIZE;
        if (opened) {
            int lines = 0;
            if (list != nullptr) {
                for (const auto* child : list->children()) {
                    // Counts only live children: a destroyed line may still be listed and would
                    // make the row too tall.
                    lines += child->IsAlive() ? 1 : 0;
                }
            }
            const auto* group = verticalGroup.Get();
            // Three lines with no padding and a spacing of 4 give 3 * 32 + 76 + 4 * 2 = 180;
            // closed, the row is 76.
            height = OpenedHeight(lines, group ? float(group->padding().top) : 0,
                                  group ? float(group->padding().bottom) : 0, group ? group->spacing() : 0);
        }
        rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
    if (auto* arrow = arrowTransform.Get()) {
        engine::ui::RectTransform::Of(arrow)->SetLocalScale({1, opened ? 1.0F : -1.0F, 1});
    }
}

}  // namespace Rank
