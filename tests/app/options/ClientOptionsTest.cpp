/*
 * Checks ClientOptions::Parse, which turns an argument list into an options object or returns an
 * empty result and fills an error string. A parameterized suite feeds it bad lists and looks for a
 * telling fragment in the error. The other tests cover a full command line, a settings file
 * beneath the command line, and an input script parsed during the call itself. Those that need a
 * file write it to the temporary directory, close it before parsing and remove it at the end.
 */
#include "app/ClientOptions.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct BadCase {
    // The arguments start at the first option; there is no program name in front.
    std::vector<std::string> args;
    // A part of the message is enough to match, so the wording around it may change without
    // breaking the case.
    const char* errorFragment;
};

class ClientOptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(ClientOptionsBad, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(ClientOptions::Parse(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
}

// Two of the server cases fail on one half each: 70000 is above the highest port, 65535, and ":80"
// has no host. "--data-dir" stands last, so nothing is left to be its value.
INSTANTIATE_TEST_SUITE_P(Options, ClientOptionsBad,
                         ::testing::Values(BadCase{{"--server", "localhost"}, "HOST:PORT"},
                                           BadCase{{"--server", "h:70000"}, "HOST:PORT"},
                                           BadCase{{"--server", ":80"}, "HOST:PORT"},
                                           BadCase{{"--transport", "udp"}, "tcp or ws"},
                                           BadCase{{"--run-seconds", "-1"}, "seconds"},
                                           BadCase{{"--data-dir"}, "needs a value"},
                                           BadCase{{"--bogus", "1"}, "unknown option"},
                                           BadCase{{"stray"}, "unexpected argument"}));

TEST(ClientOptions, ParsesEveryOption) {
    std::string error;
    // Both spellings are covered, "--name value" and "--transport=ws", and --headless closes the
    // list because it takes no value.
    auto options = ClientOptions::Parse({"--server", "127.0.0.1:7777", "--transport=ws", "--data-dir", "d",
                                         "--bundles", "http://h/b", "--device-id", "dev", "--run-seconds",
                                         "2.5", "--screenshot", "s.png", "--log-file", "l.txt", "--headless"},
                                        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->serverHost, "127.0.0.1");
    EXPECT_EQ(options->serverPort, 7777);
    EXPECT_EQ(options->transport, "ws");
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->bundles, "http://h/b");
    EXPECT_EQ(options->deviceId, "dev");
    EXPECT_DOUBLE_EQ(options->runSeconds, 2.5);
    EXPECT_EQ(options->screenshot, "s.png");
    EXPECT_EQ(options->logFile, "l.txt");
    EXPECT_TRUE(options->headless);
}

TEST(ClientOptions, SettingsFileFillsWhatTheCommandLineLeaves) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("client-settings-" + std::to_string(::getpid()) + ".txt"))
            .string();
    {
        // The inner block closes the stream, so the text is on disk before Parse opens the file.
        std::ofstream out(path);
        out << "# local run\nserver = other.invalid:1\ntransport=ws\ndevice-id=from-file\n";
    }
    std::string error;
    auto options = ClientOptions::Parse({"--settings", path, "--server", "127.0.0.1:9"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->serverHost, "127.0.0.1");
    EXPECT_EQ(options->serverPort, 9);
    EXPECT_EQ(options->transport, "ws");
    EXPECT_EQ(options->deviceId, "from-file");
    std::remove(path.c_str());
}

}  // namespace

namespace {

TEST(ClientOptions, InputScriptIsReadAtOnceAndABadOneRefusedWithItsLine) {
    const std::string path = testing::TempDir() + "client-options-script.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Parse reads it.
    std::ofstream(path) << "tap 10,10\n\nkey F99\n";
    std::string error;
    EXPECT_FALSE(ClientOptions::Parse({"--input-script", path}, error));
    EXPECT_EQ(error, path + ":3: unknown key 'F99'");

    // Opening the stream again truncates the file, so nothing of the bad script remains.
    std::ofstream(path) << "tap 10,10\nquit\n";
    auto options = ClientOptions::Parse({"--input-script", path}, error);
    ASSERT_TRUE(options) << error;
    ASSERT_NE(options->inputScript, nullptr);
    EXPECT_EQ(options->inputScript->steps().size(), 2u);

    EXPECT_FALSE(ClientOptions::Parse({"--input-script", path + ".missing"}, error));
    EXPECT_NE(error.find(path + ".missing"), std::string::npos) << error;
    std::remove(path.c_str());
}

}  // namespace
