/*
 * Thins out overlapping decorations: of two that touch, the one later in sibling order removes
 * itself, and some other objects remove it too.
 */
#include "world/province/EnvironmentDestroyListener.hpp"

#include "world/province/ProvinceClickable.hpp"

int EnvironmentDestroyListener::GetParentSibblingIndex() const {
    const auto* object = destroy.Get();
    return object != nullptr ? object->GetSiblingIndex() : -1;
}

void EnvironmentDestroyListener::MakeDestroy() {
    if (auto* object = destroy.Get()) {
        engine::Object::Destroy(object);
    } else {
        engine::Object::Destroy(gameObject());
    }
}

void EnvironmentDestroyListener::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* otherObject = other.gameObject();
    if (auto* otherDecoration = otherObject->GetComponent<EnvironmentDestroyListener>()) {
        // With indexes 2 and 5 the one at 5 goes; equal indexes remove neither.
        if (otherDecoration->GetParentSibblingIndex() < GetParentSibblingIndex()) {
            MakeDestroy();
        }
        return;
    }
    const auto* clickable = otherObject->GetComponent<ProvinceClickable>();
    // An object without ProvinceClickable also removes this decoration.
    if (clickable == nullptr || clickable->IsDestroyOtherCollisionEnabled()) {
        MakeDestroy();
    }
}
