#include "framework/layout/TransformUtils.hpp"

void TransformUtils::ClearContainer(engine::SceneObject* container, size_t startIndex) {
    if (container == nullptr) {
        return;
    }
    // Destruction is deferred, so the indices stay valid through the loop.
    const size_t count = container->childCount();
    for (size_t i = startIndex; i < count; ++i) {
        engine::Object::Destroy(container->GetChild(i));
    }
}
