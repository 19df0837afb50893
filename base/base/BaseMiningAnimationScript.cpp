/*
 * Sets up a mining site for one cell: which parts are visible and what a tap on the collect button
 * sends.
 */
#include "base/base/BaseMiningAnimationScript.hpp"

#include "base/base/BuildingBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/sound/AudioScript.hpp"

namespace Base {

void BaseMiningAnimationScript::DescribeFields(engine::FieldList<BaseMiningAnimationScript>& f) {
    f.Field("collectResources", &BaseMiningAnimationScript::collectResources);
    f.Field("collectGO", &BaseMiningAnimationScript::collectGO);
    f.Field("armatureGO", &BaseMiningAnimationScript::armatureGO);
}

// Can be called again for each new state of the cell; parts that are not set are skipped.
void BaseMiningAnimationScript::InitItems(std::int32_t cellId, bool canCollectResources, bool full) {
    if (auto* sign = collectGO.Get()) {
        sign->SetActive(canCollectResources);
    }
    if (auto* workers = armatureGO.Get()) {
        workers->SetActive(!full);
    }
    if (auto* button = collectResources.Get()) {
        // The click keeps its own copy of the sound and the cell id, so collectSound has to be
        // assigned before InitItems. The sound plays on the tap, without waiting for the result of
        // the collection.
        auto sound = collectSound;
        button->SetOnClick(
            [cellId, sound] {
                BuildingBuffer::CollectResources(cellId);
                if (sound && AudioScript::Instance != nullptr) {
                    AudioScript::Instance->Play(sound);
                }
            },
            false);
    }
}

}  // namespace Base
