/*
 * Swaps the sprite of an image between an active and an inactive one.
 */
#include "framework/widgets/TwoStateImage.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"

void TwoStateImage::DescribeFields(engine::FieldList<TwoStateImage>& f) {
    f.Field("image", &TwoStateImage::image);
    f.Field("ActiveSprite", &TwoStateImage::ActiveSprite)
        .Field("InActiveSprite", &TwoStateImage::InActiveSprite);
}

void TwoStateImage::SetActive(bool active) {
    // Looked up once and kept for later calls. If this object has no image either, the call
    // changes nothing.
    if (!image) {
        image = GetComponent<engine::ui::Image>();
    }
    if (auto* target = image.Get()) {
        target->SetSprite(active ? ActiveSprite : InActiveSprite);
    }
}

void TwoStateImage::SetActive(bool active, std::shared_ptr<engine::Sprite> activeSprite,
                              std::shared_ptr<engine::Sprite> inActiveSprite) {
    // Both sprites are replaced, even by null ones, and later calls of the one-argument SetActive
    // use them.
    ActiveSprite = std::move(activeSprite);
    InActiveSprite = std::move(inActiveSprite);
    SetActive(active);
}
