#pragma once
// The badge of the HUD's daily quests button: shown while daily quests wait. It subscribes when it starts
// or is enabled and reads the count again every time it is enabled, each only when a manager is live then.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <cstdint>
#include <string>

class UINotificationsManager;

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class DailyQuestsButtonScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> indicatorGO;
    std::int32_t dailyQuestsCount = 0;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnDailyQuestsCountChanged(std::int32_t count);

    std::string TypeName() const override { return "UI::DailyQuestsButtonScript"; }
    static void DescribeFields(engine::FieldList<DailyQuestsButtonScript>& f);

private:
    void Subscribe();
    void UpdateIndicator();

    engine::Ref<UINotificationsManager> manager_;
};

}  // namespace UI
