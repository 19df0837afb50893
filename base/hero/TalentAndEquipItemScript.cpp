/*
 * Draws a hero feature item and asks HeroBuffer for its detail on a tap. InitItems stores the view
 * first, since the tap and the background's callback read it later. MarkSecondEquipment runs from
 * that callback, so an item with an empty background address is not marked.
 */
#include "base/hero/TalentAndEquipItemScript.hpp"

#include "framework/tutorial/TutorialComponent.hpp"

#include "base/hero/HeroBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"

#include <algorithm>

namespace Hero {

void TalentAndEquipItemScript::DescribeFields(engine::FieldList<TalentAndEquipItemScript>& f) {
    using S = TalentAndEquipItemScript;
    f.Field("typeIconComponent", &S::typeIconComponent)
        .Field("mainIconComponent", &S::mainIconComponent)
        .Field("backgroundComponent", &S::backgroundComponent)
        .Field("buttonComponent", &S::buttonComponent)
        .Field("valueText", &S::valueText)
        .Field("nameText", &S::nameText)
        .Field("starsTransform", &S::starsTransform);
}

void TalentAndEquipItemScript::InitItems(HeroFeaturesView view) {
    currentView = std::move(view);
    if (auto* background = backgroundComponent.Get(); background != nullptr && !currentView.backgroundUrl.empty()) {
        // The callback may run after this call has ended, so it holds a Ref and checks it again
        // instead of using a bare pointer.
        const engine::Ref<TalentAndEquipItemScript> self(this);
        background->SetUrl(currentView.backgroundUrl, [self] {
            if (auto* row = self.Get()) {
                row->MarkSecondEquipment();
            }
        });
    }
    Ui::LoadSprite(typeIconComponent.Get(), currentView.typeUrl);
    if (auto* main = mainIconComponent.Get(); main != nullptr && !currentView.mainUrl.empty()) {
        const engine::Ref<ComponentSpriteScript> picture(main);
        main->SetUrl(currentView.mainUrl, [picture] {
            if (auto* p = picture.Get()) {
                // The native size depends on the loaded picture, so it is set in the callback.
                p->SetNativeSize();
            }
        });
    }
    Ui::SetText(nameText.Get(), currentView.name);
    Ui::SetText(valueText.Get(),
                std::to_string(currentView.currentValue) + "/" + std::to_string(currentView.maxValue));
    if (currentView.starsAmount < 0 || currentView.starsAmount > STARS) {
        engine::Log::Warning("Hero item " + std::to_string(currentView.featureItemId) + " has " +
                             std::to_string(currentView.starsAmount) + " stars; shown within 0 to 5");
    }
    // Keeps the count usable after the warning: 7 becomes 5 and -1 becomes 0.
    const int stars = std::clamp(currentView.starsAmount, 0, STARS);
    if (auto* row = starsTransform.Get()) {
        for (size_t i = 0; i < row->childCount() && i < static_cast<size_t>(STARS); ++i) {
            // Stars light up from the end of the row: with 2 stars, children 3 and 4 are on and 0
            // to 2 are off.
            row->GetChild(i)->SetActive(static_cast<int>(i) >= STARS - stars);
        }
    }
    // Reads currentView when tapped, so it asks for the item shown at that moment.
    Ui::Bind(buttonComponent.Get(), [this] { HeroBuffer::GetFeatureInfo(currentView); });
}

void TalentAndEquipItemScript::MarkSecondEquipment() {
    auto* marker = gameObject()->GetComponent<Tutorial::TutorialComponent>();
    // Leaves quietly unless the object carries a marker, the item is equipment, and it is the live
    // child at index 1, the second place.
    if (marker == nullptr || currentView.featureTypeId != HERO_FEAUTURE_TYPE::EQUIPMENT ||
        !Tutorial::TutorialComponent::IsLiveChildAt(gameObject(), 1)) {
        return;
    }
    marker->clonePrefabGO = gameObject();
    marker->Init();
    marker->SetComponentReady();
}

}  // namespace Hero
