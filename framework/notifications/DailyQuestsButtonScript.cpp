#include "framework/notifications/DailyQuestsButtonScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/notifications/UINotificationsManager.hpp"

namespace UI {

void DailyQuestsButtonScript::DescribeFields(engine::FieldList<DailyQuestsButtonScript>& f) {
    f.Field("indicatorGO", &DailyQuestsButtonScript::indicatorGO);
}

void DailyQuestsButtonScript::Start() {
    Subscribe();
}

// Joins the live manager when it is not the one joined already (a manager that came after this badge
// is joined on the next enable); a destroyed manager reads as absent.
void DailyQuestsButtonScript::Subscribe() {
    auto* manager = UINotificationsManager::instance.Get();
    if (manager == nullptr || manager == manager_.Get()) {
        return;
    }
    manager_ = manager;
    manager->onDailyQuestCountChanged.Add({this, &DailyQuestsButtonScript::OnDailyQuestsCountChanged});
}

void DailyQuestsButtonScript::OnEnable() {
    Subscribe();
    if (const auto* manager = UINotificationsManager::instance.Get()) {
        dailyQuestsCount = manager->GetNotificationsCount(NOTIFICATION_TYPE::DAILY_QUEST);
    }
    UpdateIndicator();
}

void DailyQuestsButtonScript::OnDestroy() {
    if (auto* manager = manager_.Get()) {
        manager->onDailyQuestCountChanged.Remove({this, &DailyQuestsButtonScript::OnDailyQuestsCountChanged});
    }
}

void DailyQuestsButtonScript::OnDailyQuestsCountChanged(std::int32_t count) {
    dailyQuestsCount = count;
    UpdateIndicator();
}

void DailyQuestsButtonScript::UpdateIndicator() {
    if (auto* indicator = indicatorGO.Get()) {
        indicator->SetActive(dailyQuestsCount > 0);
    }
}

}  // namespace UI
