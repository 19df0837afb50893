/*
 * Switches the hire button and its parts between their normal colours and one grey. Awake records
 * the colours the parts start with, and SetActive puts them back or replaces them with
 * disabledColor. Awake therefore has to run before the first SetActive.
 */
#include "base/army/SingleArmyUnitHire.hpp"

#include "engine/templates/FieldList.hpp"

void SingleArmyUnitHire::DescribeFields(engine::FieldList<SingleArmyUnitHire>& f) {
    f.Field("btn", &SingleArmyUnitHire::btn)
        .Field("desc", &SingleArmyUnitHire::desc)
        .Field("image", &SingleArmyUnitHire::image)
        .Field("timer", &SingleArmyUnitHire::timer)
        .Field("disabledColor", &SingleArmyUnitHire::disabledColor);
}

void SingleArmyUnitHire::Awake() {
    if (!btn) {
        btn = gameObject()->GetComponent<SingleActionButton>();
    }
    // Recorded before any greying: read after SetActive(false), these would hold disabledColor and
    // the normal look would be lost.
    if (auto* text = desc.Get()) {
        descColor_ = text->color();
    }
    if (auto* picture = image.Get()) {
        imageColor_ = picture->color();
    }
    if (auto* text = timer.Get()) {
        timerColor_ = text->color();
    }
}

void SingleArmyUnitHire::SetActive(bool active) {
    if (auto* button = btn.Get()) {
        button->SetInteractable(active);
    }
    if (auto* text = desc.Get()) {
        text->SetColor(active ? descColor_ : disabledColor);
    }
    if (auto* picture = image.Get()) {
        picture->SetColor(active ? imageColor_ : disabledColor);
    }
    if (auto* text = timer.Get()) {
        text->SetColor(active ? timerColor_ : disabledColor);
    }
}
