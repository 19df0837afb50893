/*
 * Checks the development server's HTTP side by sending real requests to a running server. The
 * suite builds a temporary folder tree once, starts one server on it and shares both between the
 * table's cases, which only read. Each case pairs a request with the status it must get, and a
 * separate test covers a server with no folder to serve.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/tools/devserver/TestClients.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

namespace fs = std::filesystem;

// Creates the missing parent folders first, since ofstream does not. The temporary stream closes
// at the end of the statement, so the file is complete before the server reads it.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A served folder with a file, a nested file and a link that points out of it, beside a secret file.
class DevServerHttpTest : public testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the folder is removed
    // first in case an earlier run left it behind. The link inside the root points to the root's
    // parent, so /escape/secret.txt names an existing file outside it.
    static void SetUpTestSuite() {
        base = fs::temp_directory_path() / ("devserver-http-" + std::to_string(::getpid()));
        fs::remove_all(base);
        Write(base / "root" / "Android" / "base.zip", "PK\x03\x04 bundle");
        Write(base / "root" / "sub" / "info.json", "{\"a\":1}");
        Write(base / "secret.txt", "secret");
        fs::create_directory_symlink(base, base / "root" / "escape");
        Dev::DevServerOptions options;
        options.httpRoot = (base / "root").string();
        server = new Dev::DevServer(options);
        ASSERT_TRUE(server->Start()) << server->Error();
    }
    // The server goes before the folder it serves.
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
        fs::remove_all(base);
    }

    static inline fs::path base;
    static inline Dev::DevServer* server = nullptr;
};

struct HttpCase {
    const char* name;
    const char* method;
    const char* target;
    int status;
    const char* body;  // checked when not null
};

class DevServerHttpCaseTest : public DevServerHttpTest, public testing::WithParamInterface<HttpCase> {};

TEST_P(DevServerHttpCaseTest, AnswersWithTheExpectedStatus) {
    const auto& c = GetParam();
    const auto reply = DevTest::HttpRequest(server->HttpPort(), c.method, c.target);
    EXPECT_EQ(reply.status, c.status);
    if (c.body) {
        EXPECT_EQ(reply.body, c.body);
    }
    // Holds for refusals too: an error body may contain neither the file's content nor the
    // requested name, as both include this word.
    EXPECT_EQ(reply.body.find("secret"), std::string::npos);
}

// %69 is "i", %2e is "." and %2f is "/", so the encoded cases show that checks apply to the
// decoded path. Leaving the folder gives 403, a broken escape 400, a missing file or a folder 404,
// and a method other than GET 405.
INSTANTIATE_TEST_SUITE_P(
    Targets, DevServerHttpCaseTest,
    testing::Values(HttpCase{"File", "GET", "/Android/base.zip", 200, "PK\x03\x04 bundle"},
                    HttpCase{"NestedFileWithQuery", "GET", "/sub/info.json?v=3", 200, "{\"a\":1}"},
                    HttpCase{"EscapedName", "GET", "/sub/%69nfo.json", 200, "{\"a\":1}"},
                    HttpCase{"DotDot", "GET", "/../secret.txt", 403, nullptr},
                    HttpCase{"DotDotAfterFolder", "GET", "/sub/../../secret.txt", 403, nullptr},
                    HttpCase{"EncodedDotDot", "GET", "/%2e%2e/secret.txt", 403, nullptr},
                    HttpCase{"EncodedSlash", "GET", "/..%2fsecret.txt", 403, nullptr},
                    HttpCase{"Backslash", "GET", "/..\\secret.txt", 403, nullptr},
                    HttpCase{"LinkOutOfTheFolder", "GET", "/escape/secret.txt", 403, nullptr},
                    HttpCase{"BadEscape", "GET", "/sub/%zz", 400, nullptr},
                    HttpCase{"Missing", "GET", "/Android/missing.zip", 404, nullptr},
                    HttpCase{"Folder", "GET", "/sub", 404, nullptr},
                    HttpCase{"Post", "POST", "/Android/base.zip", 405, nullptr},
                    HttpCase{"Head", "HEAD", "/Android/base.zip", 405, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DevServerHttpNoRootTest, EveryRequestGetsNotFound) {
    Dev::DevServer server(Dev::DevServerOptions{});
    ASSERT_TRUE(server.Start()) << server.Error();
    EXPECT_EQ(DevTest::HttpRequest(server.HttpPort(), "GET", "/x.zip").status, 404);
}

}  // namespace
