#include "AssetsFixture.hpp"
#include "LoopbackHttpServer.hpp"
#include "engine/assets/BundleRequest.hpp"
#include "engine/log/Log.hpp"
#include "tools/devserver/DevServer.hpp"

#include <fstream>

using engine::BundleCache;
using engine::BundleRequest;

namespace {

class BundleRequestTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        cache = std::make_shared<BundleCache>(scratch / "cache");
        std::filesystem::create_directories(scratch / "http" / "Android");
        Dev::DevServerOptions options;
        options.httpRoot = (scratch / "http").string();
        server = std::make_unique<Dev::DevServer>(options);
        ASSERT_TRUE(server->Start()) << server->Error();
    }
    void TearDown() override {
        server.reset();
        AssetsFixture::TearDown();
    }

    // Puts a bundle file where the server serves it; returns its size.
    size_t Publish(const std::string& name, uint32_t version) {
        const auto bytes = SampleBundle(name, version);
        std::ofstream(scratch / "http" / "Android" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return bytes.size();
    }
    std::string Url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/Android/" + name;
    }
    std::shared_ptr<BundleRequest> Load(const std::string& url, const std::string& name, uint32_t version,
                                        engine::WebRequestOptions options = {}) {
        auto request = BundleRequest::LoadFromCacheOrDownload(url, name, version, cache, options);
        EXPECT_TRUE(FramesUntil([&] { return request->isDone(); }));
        return request;
    }

    std::shared_ptr<BundleCache> cache;
    std::unique_ptr<Dev::DevServer> server;
};

TEST_F(BundleRequestTest, DownloadsOnceThenServesTheSameVersionFromTheCache) {
    const size_t size = Publish("ui", 3);
    auto first = Load(Url("ui"), "ui", 3);
    ASSERT_FALSE(first->hasError()) << first->error();
    ASSERT_TRUE(first->bundle());
    EXPECT_EQ(first->bundle()->name(), "ui");
    EXPECT_EQ(first->bytesTransferred(), size);
    EXPECT_FALSE(first->servedFromCache());
    EXPECT_TRUE(cache->Contains("ui", 3));

    // Gone from the server: the second request must not need it.
    std::filesystem::remove(scratch / "http" / "Android" / "ui");
    auto second = Load(Url("ui"), "ui", 3);
    ASSERT_TRUE(second->bundle()) << second->error();
    EXPECT_EQ(second->bytesTransferred(), 0u);
    EXPECT_TRUE(second->servedFromCache());
    EXPECT_TRUE(second->bundle()->LoadSprite("sword"));
}

TEST_F(BundleRequestTest, ANewVersionIsDownloadedAndReplacesTheOld) {
    Publish("ui", 3);
    ASSERT_TRUE(Load(Url("ui"), "ui", 3)->bundle());
    const size_t size = Publish("ui", 4);
    auto newer = Load(Url("ui"), "ui", 4);
    ASSERT_TRUE(newer->bundle()) << newer->error();
    EXPECT_EQ(newer->bytesTransferred(), size);
    EXPECT_TRUE(cache->Contains("ui", 4));
    EXPECT_FALSE(cache->Contains("ui", 3));
}

TEST_F(BundleRequestTest, ADamagedCacheFileIsFetchedAgain) {
    Publish("ui", 3);
    ASSERT_TRUE(Load(Url("ui"), "ui", 3)->bundle());
    std::ofstream(cache->PathOf("ui", 3), std::ios::binary | std::ios::trunc) << "junk";
    auto again = Load(Url("ui"), "ui", 3);
    ASSERT_TRUE(again->bundle()) << again->error();
    EXPECT_GT(again->bytesTransferred(), 0u);
}

TEST_F(BundleRequestTest, ServerErrorsAndNonBundlesAreNotCached) {
    auto missing = Load(Url("absent"), "absent", 1);
    EXPECT_EQ(missing->error(), "HTTP 404");
    EXPECT_FALSE(missing->bundle());
    std::ofstream(scratch / "http" / "Android" / "junk") << "not a zip";
    engine::LogCapture log;
    auto junk = Load(Url("junk"), "junk", 1);
    EXPECT_EQ(junk->error(), "not a bundle");
    EXPECT_FALSE(cache->Contains("junk", 1));
    EXPECT_TRUE(log.Contains("is not a zip archive"));
}

TEST_F(BundleRequestTest, TheSizeCapEndsTheTransfer) {
    Publish("ui", 3);
    engine::WebRequestOptions options;
    options.maxBytes = 100;
    auto request = Load(Url("ui"), "ui", 3, options);
    EXPECT_NE(request->error().find("bigger than 100 bytes"), std::string::npos) << request->error();
    EXPECT_FALSE(cache->Contains("ui", 3));
}

struct RefusedCase {
    const char* label;
    const char* url;  // nullptr: a good address on the loopback server
    const char* name;
    const char* expected;
};

const RefusedCase kRefused[] = {
    {"parent_dir", nullptr, "../outside", "Bundle name \"../outside\" refused"},
    {"dots", nullptr, "..", "Bundle name \"..\" refused"},
    {"slash", nullptr, "a/b", "Bundle name \"a/b\" refused"},
    {"empty_name", nullptr, "", "Bundle name \"\" refused"},
    {"file_scheme", "file:///etc/passwd", "ui", "Bundle address \"file:///etc/passwd\" refused"},
    {"ftp_scheme", "ftp://127.0.0.1/ui", "ui", "Bundle address \"ftp://127.0.0.1/ui\" refused"},
    {"no_scheme", "files/Android/ui", "ui", "Bundle address \"files/Android/ui\" refused"},
    {"no_host", "http:///ui", "ui", "Bundle address \"http:///ui\" refused"},
    {"empty_url", "", "ui", "Bundle address \"\" refused"},
};

class RefusedBundleTest : public AssetsFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedBundleTest, IsRefusedAtOnceWithOneLineAndNoTraffic) {
    const auto& c = GetParam();
    LoopbackHttpServer http;
    http.Body("/ui", "x");
    auto cache = std::make_shared<BundleCache>(scratch / "cache");
    engine::LogCapture log;
    auto request = BundleRequest::LoadFromCacheOrDownload(c.url ? c.url : http.Url("/ui"), c.name, 1, cache);
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->hasError());
    EXPECT_FALSE(request->bundle());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, c.expected)) << log.Lines()[0].text;
    for (int i = 0; i < 5; ++i) {
        engine::Runtime::RunFrame();
    }
    EXPECT_EQ(http.hits(), 0);
    EXPECT_FALSE(std::filesystem::exists(scratch / "outside"));
    EXPECT_TRUE(std::filesystem::is_empty(scratch / "cache"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedBundleTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.label); });

class WebRequestTest : public AssetsFixture {
protected:
    std::shared_ptr<engine::WebRequest> Get(const std::string& url) {
        auto request = engine::WebRequest::Get(url);
        EXPECT_TRUE(FramesUntil([&] { return request->isDone(); }));
        return request;
    }
    LoopbackHttpServer http;
};

TEST_F(WebRequestTest, FollowsAFewHttpRedirectsOnly) {
    http.Body("/end", "payload");
    http.Redirect("/hop", http.Url("/end"));
    auto ok = Get(http.Url("/hop"));
    ASSERT_FALSE(ok->hasError()) << ok->error();
    EXPECT_EQ(std::string(ok->data().begin(), ok->data().end()), "payload");

    http.Redirect("/to-file", "file:///etc/hostname");
    auto file = Get(http.Url("/to-file"));
    EXPECT_TRUE(file->hasError());
    EXPECT_TRUE(file->data().empty());

    http.Redirect("/to-ftp", "ftp://127.0.0.1/x");
    EXPECT_TRUE(Get(http.Url("/to-ftp"))->hasError());

    for (int i = 0; i < 6; ++i) {
        http.Redirect("/r" + std::to_string(i), http.Url(i == 5 ? "/end" : "/r" + std::to_string(i + 1)));
    }
    EXPECT_FALSE(Get(http.Url("/r1"))->hasError()) << "five redirects are allowed";
    EXPECT_TRUE(Get(http.Url("/r0"))->hasError()) << "a sixth is not";
}

TEST_F(WebRequestTest, AbortEndsAStalledRequestAtOnce) {
    // A socket that accepts connections into its backlog and never answers.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::listen(fd, 4);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    auto request =
        engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x");
    for (int i = 0; i < 3; ++i) {
        engine::Runtime::RunFrame();
    }
    EXPECT_FALSE(request->isDone());
    bool called = false;
    request->OnDone([&](engine::WebRequest&) { called = true; });
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(request->error(), "aborted");
    ::close(fd);
}

}  // namespace
