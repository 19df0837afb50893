// The REPORT family: request envelopes, what its commands publish, and a report's text read as the record
// of its kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "communication/mail/AttackResultReportView.hpp"
#include "communication/mail/MailAndReportsView.hpp"
#include "communication/mail/ReportBuffer.hpp"
#include "communication/mail/ReportCommand.hpp"
#include "communication/mail/ReportDecoder.hpp"
#include "communication/mail/ScoutingResultReportView.hpp"
#include "framework/popups/records/MailAndReportsPopupView.hpp"
#include "tests/base/buildings/FamilyTestSupport.hpp"

namespace FamilyTests {
namespace {

using MailAndReports::MAIL_AND_REPORTS_TAB_ID;
using MailAndReports::REPORT_TYPE;
using ReportTest = FamilyTest<ReportBuffer>;

// Compares the whole envelope text, so key order and spacing count as well as the values. The data
// member is itself a string holding a JSON array, with the arguments in call order and enums as
// numbers: MAIL, 20, 40, -1 becomes "[0,20,40,-1]".
TEST_F(ReportTest, RequestEnvelopesAreExact) {
    struct Case {
        std::function<void()> send;
        const char* envelope;
    };
    // The id 9007199254740993 is 2^53 + 1, which a double cannot hold. If an id went through
    // floating point on its way out, it would end in 992 and the comparison would fail.
    const Case cases[] = {
        {[] { ReportBuffer::GetReportsList(MAIL_AND_REPORTS_TAB_ID::MAIL, 20, 40, -1); },
         R"({"commandFamily":11,"command":11000,"data":"[0,20,40,-1]"})"},
        {[] { ReportBuffer::GetReportsList(MAIL_AND_REPORTS_TAB_ID::REPORT, 0, 20, 9007199254740993); },
         R"({"commandFamily":11,"command":11000,"data":"[1,0,20,9007199254740993]"})"},
        {[] { ReportBuffer::GetSingleReportItem(MAIL_AND_REPORTS_TAB_ID::REPORT, REPORT_TYPE::ANTI_SCOUTING, 5); },
         R"({"commandFamily":11,"command":11001,"data":"[1,3,5]"})"},
        {[] { ReportBuffer::GetReportPopup(0, 77); }, R"({"commandFamily":11,"command":11002,"data":"[0,77]"})"},
    };
    for (const auto& c : cases) {
        // The cases share one list of sent envelopes, so it is emptied before each call. The size
        // check then shows that a call sends exactly one envelope, and it is an ASSERT because
        // sent[0] is read right after it.
        sent.clear();
        c.send();
        ASSERT_EQ(sent.size(), 1u) << c.envelope;
        EXPECT_EQ(sent[0], c.envelope);
    }
}

// Takes the three replies of the family in turn. Listen hands back collections that fill as
// Receive feeds replies in, so both listeners exist before the first reply. The popup reply is
// checked through the popup queue instead of a listener.
TEST_F(ReportTest, PagesAndReportTextsArePublishedAndThePopupIsQueued) {
    auto pages = Listen<std::shared_ptr<MailAndReports::MailAndReportsView>>(REPORT_COMMAND::GET_REPORTS_LIST);
    auto texts = Listen<std::string>(REPORT_COMMAND::GET_SINGLE_REPORT);
    Receive(REPORT_COMMAND::GET_REPORTS_LIST,
            R"({"reportPreviews":[{"id":5,"desc":"Battle","viewed":true,"reportType":1}],)"
            R"("selectedTabId":1,"firstShowIndex":9})");
    ASSERT_EQ(pages->size(), 1u);
    const auto& page = *pages->front();
    // Enums arrive as plain numbers: selectedTabId 1 reads as REPORT and, further down, reportType
    // 1 reads as DEFENCE.
    EXPECT_EQ(page.selectedTabId, MAIL_AND_REPORTS_TAB_ID::REPORT);
    EXPECT_EQ(page.firstShowIndex, 9);
    ASSERT_EQ(page.reportPreviews.size(), 1u);
    EXPECT_EQ(page.reportPreviews[0].reportType, REPORT_TYPE::DEFENCE);
    // The reply has no mailPreviews key, and a missing list reads as an empty one without spoiling
    // the rest of the page.
    EXPECT_TRUE(page.mailPreviews.empty());

    // the report arrives as bare text, decoded by the window
    Receive(REPORT_COMMAND::GET_SINGLE_REPORT, R"({"reportType":0})");
    // Comparing whole vectors checks two things at once: exactly one text was published, and it is
    // the reply unchanged.
    EXPECT_EQ(*texts, std::vector<std::string>{R"({"reportType":0})"});

    Receive(REPORT_COMMAND::GET_REPORT_POPUP,
            R"({"priority":2,"type":41,"prefabUrl":"ab%localbundle%popup%1#MailAndReports","openTab":0,"openId":77})");
    auto popup = QueuedPopup<MailAndReportsPopupView>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->openTab, MAIL_AND_REPORTS_TAB_ID::MAIL);
    EXPECT_EQ(popup->openId, 77);
    // The reply says 2 because the constructor taking a tab and an id presets 1. With equal
    // values, a record that kept the preset would pass unnoticed.
    EXPECT_EQ(popup->priority, 2) << "the server's record brings its own priority";
}

// The default constructor leaves priority 0 and an empty prefabUrl for the server's values to
// fill. The constructor with a tab and an id is for popups the client opens itself, so it must
// supply both.
TEST(MailAndReportsPopupViewTest, ClientBuiltRecordPresetsPriorityAndTemplate) {
    const MailAndReportsPopupView server;
    EXPECT_EQ(server.priority, 0);
    EXPECT_TRUE(server.prefabUrl.empty());
    const MailAndReportsPopupView built(MAIL_AND_REPORTS_TAB_ID::REPORT, 12);
    EXPECT_EQ(built.priority, 1);
    EXPECT_EQ(built.prefabUrl, "ab%localbundle%popup%1#MailAndReports");
    EXPECT_EQ(built.openTab, MAIL_AND_REPORTS_TAB_ID::REPORT);
    EXPECT_EQ(built.openId, 12);
}

// Decode returns a pointer to the common base, and reportType decides which record stands behind
// it. The test casts down to that record and reads fields that only this kind has.
TEST(ReportDecoderTest, EachKindDecodesAsItsOwnRecord) {
    const std::string battle =
        R"({"reportType":1,"time":"today","isResultAvailable":true,"objectView":{"id":4,"type":1,"name":"Fort"},)"
        R"("offenceObjectView":{"obejctType":1,"name":"A","id":3,"isWinner":true,"userId":8,)"
        R"("armyView":{"heroView":{"name":"H","level":2},"armyUnits":[{"id":1,"quantity":10,"startQuantity":50}]}},)"
        R"("defenceObjectView":{"obejctType":2,"name":"B","id":-1,"userId":-1},)"
        R"("stuffDeltaAmount":{"stuffs":[{"stuffType":0,"subType":"WOOD","value":100}]}})";
    auto report = MailAndReports::ReportDecoder::Decode(battle);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->reportType, REPORT_TYPE::DEFENCE);
    // static_pointer_cast checks nothing at run time, so the kind is asserted first. With a
    // different record behind the pointer, the reads below would be undefined behaviour.
    auto attack = std::static_pointer_cast<MailAndReports::AttackResultReportView>(report);
    EXPECT_EQ(attack->objectView.name, "Fort");
    EXPECT_EQ(attack->offenceObjectView.obejctType, PROVINCE_OBJECT_TYPE::CASTLE);
    ASSERT_TRUE(attack->offenceObjectView.armyView);
    ASSERT_EQ(attack->offenceObjectView.armyView->armyUnits.size(), 1u);
    EXPECT_EQ(attack->offenceObjectView.armyView->armyUnits[0].startQuantity, 50);
    // The defence side of the text has no armyView key, so its army stays unset instead of
    // becoming an army with no units. The report view relies on this difference to say that the
    // army is unknown.
    EXPECT_FALSE(attack->defenceObjectView.armyView);
    ASSERT_TRUE(attack->stuffDeltaAmount);
    EXPECT_EQ(attack->stuffDeltaAmount->stuffs.size(), 1u);

    const std::string scouting =
        R"({"reportType":2,"isResultAvailable":true,"heroView":{"name":"S","level":-1},)"
        R"("reportData":{"scoutingResult":2,"wallDurability":70,"partialArmy":"~100","ore":"5k","wood":"7k"}})";
    report = MailAndReports::ReportDecoder::Decode(scouting);
    ASSERT_NE(report, nullptr);
    auto scout = std::static_pointer_cast<MailAndReports::ScoutingResultReportView>(report);
    ASSERT_TRUE(scout->reportData);
    EXPECT_EQ(scout->reportData->scoutingResult, MailAndReports::SCOUTING_RESULT::PARTIAL_SUCCESS);
    EXPECT_EQ(scout->reportData->partialArmy, "~100");
    ASSERT_TRUE(scout->heroView);
    EXPECT_EQ(scout->heroView->level, -1);
}

// Failures come in three groups, all ending in nullptr. An empty text or a JSON null is simply no
// report, a reportType outside the known kinds is logged with its number, and text that is cut
// short or has the wrong shape is logged as not decodable.
TEST(ReportDecoderTest, BadTextsGiveNoneAndSayWhy) {
    struct Case {
        const char* text;
        const char* logged;  // nullptr: nothing to say
    };
    const Case cases[] = {
        {"", nullptr},
        {"null", nullptr},
        {R"({"reportType":-1})", "Report of unknown type -1"},
        {R"({"reportType":9})", "Report of unknown type 9"},
        {R"({"reportType":"ATTACK"})", "Cannot decode report"},
        {R"({"reportType":0,"offenceObjectView":[1,2]})", "Cannot decode report"},
        {R"({"reportType":0)", "Cannot decode report"},
        {"[]", "Cannot decode report"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message logged by an earlier text from satisfying
        // the check of a later one.
        engine::LogCapture log;
        EXPECT_EQ(MailAndReports::ReportDecoder::Decode(c.text), nullptr) << c.text;
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        }
    }
}

}  // namespace
}  // namespace FamilyTests
