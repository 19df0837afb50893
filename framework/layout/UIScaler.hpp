#pragma once
// Scales item so that it fills this object's rectangle, and tells the reverse scalers (bound on templates).
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"

namespace engine {
template <class T>
class FieldList;
namespace ui {
class RectTransform;
}
}  // namespace engine

class UIScaler : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> item;

    void Scale();

    static void DescribeFields(engine::FieldList<UIScaler>& f);
};
