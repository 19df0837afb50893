// The hand reading of the envelope must give what the document's reading gives, and leave every other
// text to it.
#include "core/net/EnvelopeReader.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/json/JsonMapper.hpp"
#include "tests/core/buffers/BufferTestSupport.hpp"

#include "tests/CaseName.hpp"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BufferTests {
namespace {

// The reference result: the general JSON mapper fills this struct from the same text. A key left
// out of the text keeps the default given here, so these defaults have to match those of
// EnvelopeReader::Envelope.
struct DocumentEnvelope {
    COMMAND_FAMILY commandFamily = COMMAND_FAMILY::LOGIN;
    std::int32_t command = 0;
    std::string data;
};
BOOST_DESCRIBE_STRUCT(DocumentEnvelope, (), (commandFamily, command, data))

std::string ManyEscapes(std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += R"(ab%https:\/\/cdn.example.org\/\"q\"\\\n\t\u00e9\uD83D\uDE00\u0000 )";
    }
    return text;
}

struct Case {
    const char* what;
    std::string text;
    bool plain;  // the hand reading takes it
};

class EnvelopeReading : public testing::TestWithParam<Case> {};

// ReadPlain returning false is a valid outcome meaning "read this with the mapper", so nothing is
// checked about the envelope in that case.
TEST_P(EnvelopeReading, AgreesWithTheDocumentOrLeavesTheText) {
    const Case& c = GetParam();
    EnvelopeReader::Envelope envelope;
    // Starts filled to prove that text from an earlier message cannot leak into the new payload.
    std::string scratch = "left over from an earlier message";
    const bool taken = EnvelopeReader::ReadPlain(c.text, envelope, scratch);
    ASSERT_EQ(taken, c.plain);
    if (!taken) {
        return;
    }
    const auto document = engine::json::Read<DocumentEnvelope>(c.text);
    EXPECT_EQ(envelope.commandFamily, document.commandFamily);
    EXPECT_EQ(envelope.command, document.command);
    EXPECT_EQ(std::string(envelope.data), document.data);
}

// A false row does not mean bad JSON. 3.0, 1e3 and the escaped key are well formed and simply go
// to the mapper, while a trailing comma or an unterminated string is broken. The number rows sit
// on the int32 border: 2147483647 is taken and 2147483648 is left. In the UTF-8 rows, 0x28 cannot
// follow 0xC3 as a continuation byte, and ED A0 80 would encode the surrogate U+D800, which UTF-8
// forbids.
INSTANTIATE_TEST_SUITE_P(
    Texts, EnvelopeReading,
    testing::Values(
        Case{"canonical", R"({"commandFamily":1,"command":1023,"data":"[1,2]"})", true},
        Case{"keys in another order and spaces", " {\r\n\"data\" : \"x\" ,\t\"command\":-5 , \"commandFamily\" :16 } ",
             true},
        Case{"missing keys keep the defaults", R"({"command":3})", true},
        Case{"empty object", "{ }", true},
        Case{"family out of the enumeration", R"({"commandFamily":99,"command":99000,"data":""})", true},
        Case{"int32 limits", R"({"commandFamily":-2147483648,"command":2147483647})", true},
        Case{"zero", R"({"commandFamily":0,"command":0})", true},
        Case{"raw UTF-8 in the payload", "{\"data\":\"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\"}", true},
        Case{"every escape", R"({"data":"\"\\\/\b\f\n\r\t\u0041\u00e9\u20AC\ud83d\ude00\u0000"})", true},
        Case{"a long payload of escapes", "{\"command\":1,\"data\":\"" + ManyEscapes(150000) + "\"}", true},
        // left to the document
        Case{"another key", R"({"commandFamily":1,"command":2,"data":"","extra":1})", false},
        Case{"a key met twice", R"({"command":1,"command":2})", false},
        Case{"a null field", R"({"commandFamily":null,"command":3})", false},
        Case{"a null payload", R"({"data":null})", false},
        Case{"a payload that is not a string", R"({"data":[1]})", false},
        Case{"an integral double", R"({"command":3.0})", false},
        Case{"an exponent", R"({"command":1e3})", false},
        Case{"minus zero", R"({"command":-0})", false},
        Case{"a leading zero", R"({"command":01})", false},
        Case{"a plus sign", R"({"command":+1})", false},
        Case{"above int32", R"({"command":2147483648})", false},
        Case{"many digits", R"({"command":99999999999999999999})", false},
        Case{"an escaped key", R"({"comm\u0061nd":1})", false},
        Case{"a trailing comma", R"({"command":1,})", false},
        Case{"text after the object", R"({"command":1} x)", false},
        Case{"a control character in the payload", "{\"data\":\"a\nb\"}", false},
        Case{"an unknown escape", R"({"data":"\x41"})", false},
        Case{"a short unicode escape", R"({"data":"\u00"})", false},
        Case{"a lone high surrogate", R"({"data":"\ud83d"})", false},
        Case{"a lone low surrogate", R"({"data":"\ude00x"})", false},
        Case{"invalid UTF-8 after an escape", "{\"data\":\"\\n\xC3\x28\"}", false},
        Case{"invalid UTF-8", "{\"data\":\"\xED\xA0\x80\"}", false},
        Case{"an unterminated payload", R"({"data":"abc)", false},
        Case{"not an object", "[1]", false},
        Case{"nothing", "", false}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

// Runs are read eight bytes at a time: a stop at every place of a word, after a plain start and after an
// escape, must be found where it is.
TEST(EnvelopeReadingSweep, FindsEveryStopWhereverItFallsInAWord) {
    // Up to 19 plain characters before the first stop covers each offset in a word of eight and
    // goes on into a third word. The lead "\\t" repeats the sweep with an escape already met, so
    // that decoding is under way when the run begins.
    for (std::size_t before = 0; before < 20; ++before) {
        for (std::size_t after = 0; after < 12; ++after) {
            for (const char* lead : {"", "\\t"}) {
                const std::string data = std::string(lead) + std::string(before, 'x') + "\\\"" +
                                         std::string(after, 'y') + "\\u00e9" + std::string(before, 'z');
                const std::string text = "{\"data\":\"" + data + "\"}";
                EnvelopeReader::Envelope envelope;
                std::string scratch;
                ASSERT_TRUE(EnvelopeReader::ReadPlain(text, envelope, scratch)) << text;
                EXPECT_EQ(std::string(envelope.data), engine::json::Read<DocumentEnvelope>(text).data) << text;

                std::string control = text;
                control[control.size() - 3 - before / 2] = '\x01';
                EXPECT_FALSE(EnvelopeReader::ReadPlain(control, envelope, scratch)) << control;
            }
        }
    }
}

// A command whose listener runs another envelope must not lose its own payload to the inner one.
TEST_F(BufferTest, AnEnvelopeRunInsideACommandKeepsTheOuterPayload) {
    BufferManager manager(TypesWithKindsBuffer());
    constexpr int kShop = static_cast<int>(COMMAND_FAMILY::SHOP);
    std::vector<std::string> texts;
    // Set before the nested call, because the same listener runs again for the inner envelope and
    // would otherwise recurse without end.
    bool inner = false;
    Messenger<std::string>::AddListener(
        TEST_COMMAND::TEXT,
        [&](const std::string& text) {
            texts.push_back(text);
            if (!inner) {
                inner = true;
                // The quotes in both payloads matter: they are escaped in the envelope, so the
                // decoded text cannot be a plain slice of the message and needs storage of its
                // own, which the inner run must not overwrite.
                manager.ExecuteCommand(Envelope(kShop, 6005, "inner \"escaped\" text"));
            }
        },
        owner);
    std::vector<std::shared_ptr<UnitView>> units;
    Messenger<std::shared_ptr<UnitView>>::AddListener(
        TEST_COMMAND::RECORD, [&](const std::shared_ptr<UnitView>& unit) { units.push_back(unit); }, owner);
    // the record's handler reads its payload after the text's listener ran the inner envelope
    AbstractBuffer* shop = manager.GetBuffer(COMMAND_FAMILY::SHOP);
    // Adds a second handler for 6005 beside the one from KindsBuffer; both run for each envelope,
    // in the order they were added. It reads data after the nested ExecuteCommand has returned,
    // which is when a shared buffer would already hold the inner text.
    shop->AddCommand(6005, [&](std::string_view data) {
        units.push_back(JsonHelper::ToObject<UnitView>(std::string("{\"name\":") + JsonHelper::Escape(data) + "}"));
    });

    manager.ExecuteCommand(Envelope(kShop, 6005, "outer \"escaped\" text"));

    EXPECT_EQ(texts, (std::vector<std::string>{"outer \"escaped\" text", "inner \"escaped\" text"}));
    ASSERT_EQ(units.size(), 2u);
    // The inner record comes first: the outer text listener runs the inner envelope to its end,
    // second handler included, before the outer second handler gets its turn.
    EXPECT_EQ(units[0]->name, "inner \"escaped\" text");
    EXPECT_EQ(units[1]->name, "outer \"escaped\" text");
}

}  // namespace
}  // namespace BufferTests
