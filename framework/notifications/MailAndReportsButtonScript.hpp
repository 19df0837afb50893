#pragma once
// The badge of the HUD's mail button: one indicator for unread mail and unread reports. It subscribes when
// it starts or is enabled and reads both counts again every time it is enabled, each only when a manager is
// live then.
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

class MailAndReportsButtonScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> indicatorGO;
    std::int32_t currentMailCount = 0;
    std::int32_t currentReportsCount = 0;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnMailCountChanged(std::int32_t count);
    void OnReportsCountChanged(std::int32_t count);

    std::string TypeName() const override { return "UI::MailAndReportsButtonScript"; }
    static void DescribeFields(engine::FieldList<MailAndReportsButtonScript>& f);

private:
    void Subscribe();
    void UpdateIndicator();

    engine::Ref<UINotificationsManager> manager_;
};

}  // namespace UI
