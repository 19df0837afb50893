/*
 * Binds ten component classes to the text names under which the component registry knows them, in
 * one static call that keeps no state of its own. The calls don't depend on one another's results.
 */
#include "communication/mail/MailComponentTypes.hpp"

#include "communication/mail/AttackReportItemScript.hpp"
#include "communication/mail/MailAndReportsScript.hpp"
#include "communication/mail/MailAndReportsTabScroll.hpp"
#include "communication/mail/ReportsTabComponentScript.hpp"
#include "communication/mail/ScoutReportArmyGroupScript.hpp"
#include "communication/mail/ScoutReportArmyItemScript.hpp"
#include "communication/mail/ScoutReportItemScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"

// The class sits outside the namespace of the components it registers, hence the using directive
// for the template arguments.
void MailComponentTypes::Register() {
    using engine::ComponentRegistry;
    using namespace MailAndReports;
    // Each name is a separate literal with its namespace written out, so renaming a class leaves
    // the registered name as it was. For MailAndReportsTabScroll the literal equals what its
    // TypeName() returns, and the two must change together.
    ComponentRegistry::Register<MailAndReportsScript>("MailAndReports::MailAndReportsScript");
    ComponentRegistry::Register<MailAndReportsTabScroll>("MailAndReports::MailAndReportsTabScroll");
    ComponentRegistry::Register<ReportsTabComponentScript>("MailAndReports::ReportsTabComponentScript");
    ComponentRegistry::Register<AttackReportItemScript>("MailAndReports::AttackReportItemScript");
    ComponentRegistry::Register<AttackReportObjectItemScript>("MailAndReports::AttackReportObjectItemScript");
    ComponentRegistry::Register<AttackReportArmyGroupScript>("MailAndReports::AttackReportArmyGroupScript");
    ComponentRegistry::Register<AttackReportArmyItemScript>("MailAndReports::AttackReportArmyItemScript");
    ComponentRegistry::Register<ScoutReportItemScript>("MailAndReports::ScoutReportItemScript");
    ComponentRegistry::Register<ScoutReportArmyGroupScript>("MailAndReports::ScoutReportArmyGroupScript");
    ComponentRegistry::Register<ScoutReportArmyItemScript>("MailAndReports::ScoutReportArmyItemScript");
}
