// Outside text reaches the log as one line each: no forged lines, no terminal escapes, no megabyte lines.
#include "engine/log/Log.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using engine::Log;

// The texts are std::string and not char pointers because one case holds a zero byte, which would
// end a C string. PrintTo shows the name alone and so keeps raw control bytes out of the test
// output.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string logged;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class LogEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LogEscapeTest, LineIsPrintedWithItsControlsEscaped) {
    EXPECT_EQ(Log::Printable(GetParam().text), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(
    OutsideText, LogEscapeTest,
    ::testing::Values(EscapeCase{"Plain", "Received USER_COMMAND_GET_FRIENDS: {\"a\":1}",
                                 "Received USER_COMMAND_GET_FRIENDS: {\"a\":1}"},
                      EscapeCase{"ForgedLine", "name: Bob\n12:00:00.000 error Fake line",
                                 "name: Bob\\n12:00:00.000 error Fake line"},
                      EscapeCase{"CarriageReturnAndTab", "a\rb\tc", "a\\rb\\tc"},
                      EscapeCase{"TerminalEscape", "\x1B[2J\x1B]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
                      EscapeCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
                      EscapeCase{"Delete", "a\x7F", "a\\x7F"},
                      EscapeCase{"C1ControlInUtf8",
                                 "a\xC2\x9B"
                                 "31m",
                                 "a\\u009B31m"},
                      EscapeCase{"BytesThatAreNotUtf8", "\xFF\xC0\xAF\xED\xA0\x80",
                                 "\\xFF\\xC0\\xAF\\xED\\xA0\\x80"},
                      EscapeCase{"CutSequence", "ok\xE2\x82", "ok\\xE2\\x82"},
                      EscapeCase{"Utf8IsKept", "Привет, €, 𝄞, \xC2\xA0", "Привет, €, 𝄞, \xC2\xA0"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(LogTest, LongLineKeepsItsStartAndGainsItsLength) {
    const std::string huge(12 * 1024 * 1024, 'x');
    const std::string line = Log::Printable("payload " + huge);
    // The 64 bytes leave room for the note on the length, which comes on top of the limit.
    EXPECT_LT(line.size(), Log::kMaxLineBytes + 64);
    EXPECT_EQ(line.rfind("payload xxx", 0), 0u);
    // The 8 is the length of "payload ", so the note gives the size of the whole input: 12582912 +
    // 8 = 12582920 bytes.
    EXPECT_NE(line.find(" ... (" + std::to_string(huge.size() + 8) + " bytes)"), std::string::npos);
}

// The limit applies to the kept text and not to the note behind it, so a cut result can be longer
// than the limit. Text within the limit comes back unchanged.
TEST(LogTest, ExcerptCutsOnACharacterAndNamesTheLength) {
    EXPECT_EQ(Log::Excerpt("short", 8), "short");
    EXPECT_EQ(Log::Excerpt("abcdefghij", 4), "abcd ... (10 bytes)");
    // "é" is two bytes; a cut after its first byte goes back before it
    EXPECT_EQ(Log::Excerpt("abcé", 4), "abc ... (5 bytes)");
}

TEST(LogTest, LogFileHoldsOneLinePerWrite) {
    // The process id keeps test runs that happen at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("log-test-" + std::to_string(::getpid()) + ".log");
    Log::SetFile(path.string());
    Log::Error("first\nforged error line\r\x1B[31m");
    Log::Info("second");
    Log::SetFile("");
    std::ifstream in(path);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::filesystem::remove(path);
    // Two writes give two line ends; the line break inside the first message must have become a
    // backslash and an n.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 2) << content;
    EXPECT_LT(content.size(), 2 * Log::kMaxLineBytes);
    EXPECT_EQ(content.find('\x1B'), std::string::npos);
    EXPECT_EQ(content.find('\r'), std::string::npos);
    EXPECT_NE(content.find("first\\nforged error line\\r\\x1B[31m"), std::string::npos) << content;
}

}  // namespace
