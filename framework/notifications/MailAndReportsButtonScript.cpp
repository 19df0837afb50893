/*
 * Keeps two counts, one fed by the mail event and one by the reports event, and shows a single
 * indicator when either is above zero. Start and OnEnable both go through Subscribe, which does
 * nothing if the live manager is already joined.
 */
#include "framework/notifications/MailAndReportsButtonScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/notifications/UINotificationsManager.hpp"

namespace UI {

void MailAndReportsButtonScript::DescribeFields(engine::FieldList<MailAndReportsButtonScript>& f) {
    f.Field("indicatorGO", &MailAndReportsButtonScript::indicatorGO);
}

void MailAndReportsButtonScript::Start() {
    Subscribe();
}

// Joins the live manager when it is not the one joined already (a manager that came after this badge
// is joined on the next enable); a destroyed manager reads as absent.
void MailAndReportsButtonScript::Subscribe() {
    auto* manager = UINotificationsManager::instance.Get();
    if (manager == nullptr || manager == manager_.Get()) {
        return;
    }
    // Remembered so that OnDestroy removes the handlers from this manager and not from whichever
    // one is live by then.
    manager_ = manager;
    manager->onMailCountChanged.Add({this, &MailAndReportsButtonScript::OnMailCountChanged});
    manager->onReportsCountChanged.Add({this, &MailAndReportsButtonScript::OnReportsCountChanged});
}

void MailAndReportsButtonScript::OnEnable() {
    Subscribe();
    if (const auto* manager = UINotificationsManager::instance.Get()) {
        // A kind never received gives -1, which counts as nothing waiting: mail -1 with reports 2
        // still shows the indicator.
        currentMailCount = manager->GetNotificationsCount(NOTIFICATION_TYPE::MAIL);
        currentReportsCount = manager->GetNotificationsCount(NOTIFICATION_TYPE::REPORTS);
    }
    UpdateIndicator();
}

void MailAndReportsButtonScript::OnDestroy() {
    if (auto* manager = manager_.Get()) {
        manager->onMailCountChanged.Remove({this, &MailAndReportsButtonScript::OnMailCountChanged});
        manager->onReportsCountChanged.Remove({this, &MailAndReportsButtonScript::OnReportsCountChanged});
    }
}

void MailAndReportsButtonScript::OnMailCountChanged(std::int32_t count) {
    // Takes the count from the event, because the manager writes its cache only after raising and
    // GetNotificationsCount would still return the old value here.
    currentMailCount = count;
    UpdateIndicator();
}

void MailAndReportsButtonScript::OnReportsCountChanged(std::int32_t count) {
    currentReportsCount = count;
    UpdateIndicator();
}

void MailAndReportsButtonScript::UpdateIndicator() {
    if (auto* indicator = indicatorGO.Get()) {
        indicator->SetActive(currentMailCount > 0 || currentReportsCount > 0);
    }
}

}  // namespace UI
