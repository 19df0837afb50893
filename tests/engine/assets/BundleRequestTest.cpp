#include "AssetsFixture.hpp"
#include "LoopbackHttpServer.hpp"
#include "engine/assets/BundleRequest.hpp"
#include "engine/log/Log.hpp"
#include "tools/devserver/DevServer.hpp"

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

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
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to ask for
        // the port of a server that did not start.
        ASSERT_TRUE(server->Start()) << server->Error();
    }
    void TearDown() override {
        // The server goes before the base fixture tears down, so nothing serves from the scratch
        // folder during that step.
        server.reset();
        AssetsFixture::TearDown();
    }

    // Puts a bundle file where the server serves it; returns its size.
    size_t Publish(const std::string& name, uint32_t version) {
        // The version is not part of the file name. Publishing "ui" 4 after "ui" 3 overwrites the
        // same file at the same address, and only the version given to Load tells the two apart.
        const auto bytes = SampleBundle(name, version);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test can request the file.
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
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. If the wait
        // fails, the caller still gets the request, possibly unfinished.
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
    // The count equals the published file size, so it measures the bundle's bytes without the HTTP
    // headers.
    EXPECT_EQ(first->bytesTransferred(), size);
    EXPECT_FALSE(first->servedFromCache());
    EXPECT_TRUE(cache->Contains("ui", 3));

    // Gone from the server: the second request must not need it.
    std::filesystem::remove(scratch / "http" / "Android" / "ui");
    auto second = Load(Url("ui"), "ui", 3);
    ASSERT_TRUE(second->bundle()) << second->error();
    EXPECT_EQ(second->bytesTransferred(), 0u);
    EXPECT_TRUE(second->servedFromCache());
    // Loading a sprite shows that the cached file can be read as a bundle, not only that a bundle
    // object was made.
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
    // Storing version 4 drops version 3, so the cache does not keep old versions of a name.
    EXPECT_FALSE(cache->Contains("ui", 3));
}

TEST_F(BundleRequestTest, ADamagedCacheFileIsFetchedAgain) {
    Publish("ui", 3);
    ASSERT_TRUE(Load(Url("ui"), "ui", 3)->bundle());
    // The junk is written to the path of the cached version, so the file is present under the
    // right name but does not open as a bundle.
    std::ofstream(cache->PathOf("ui", 3), std::ios::binary | std::ios::trunc) << "junk";
    auto again = Load(Url("ui"), "ui", 3);
    ASSERT_TRUE(again->bundle()) << again->error();
    // Any byte transferred shows that the request went back to the server and did not give up on
    // the damaged file.
    EXPECT_GT(again->bytesTransferred(), 0u);
}

TEST_F(BundleRequestTest, ServerErrorsAndNonBundlesAreNotCached) {
    // Nothing was published under this name, so the development server itself answers 404.
    auto missing = Load(Url("absent"), "absent", 1);
    EXPECT_EQ(missing->error(), "HTTP 404");
    EXPECT_FALSE(missing->bundle());
    std::ofstream(scratch / "http" / "Android" / "junk") << "not a zip";
    engine::LogCapture log;
    auto junk = Load(Url("junk"), "junk", 1);
    // The request carries a short reason, while the log line gives the detail of what was wrong
    // with the bytes.
    EXPECT_EQ(junk->error(), "not a bundle");
    EXPECT_FALSE(cache->Contains("junk", 1));
    EXPECT_TRUE(log.Contains("is not a zip archive"));
}

TEST_F(BundleRequestTest, TheSizeCapEndsTheTransfer) {
    Publish("ui", 3);
    engine::WebRequestOptions options;
    // The cap has to be below the size of the sample bundle, otherwise the download would succeed
    // and the test would check nothing.
    options.maxBytes = 100;
    auto request = Load(Url("ui"), "ui", 3, options);
    EXPECT_NE(request->error().find("bigger than 100 bytes"), std::string::npos) << request->error();
    EXPECT_FALSE(cache->Contains("ui", 3));
}

struct RefusedCase {
    const char* label;
    const char* url;  // nullptr: a good address on the loopback server
    const char* name;
    // Looked for as part of an ERROR line, so the log may add a reason after it.
    const char* expected;
};

// Each row has one fault only: the first four pair a bad name with a good address, the other five
// a bad address with a good name. A refusal can thus be traced to the one check the row is about.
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
    // A null url stands for the loopback address, which is known only at run time because the
    // system picks the port.
    auto request = BundleRequest::LoadFromCacheOrDownload(c.url ? c.url : http.Url("/ui"), c.name, 1, cache);
    // Checked before any frame has run, so the refusal must happen inside the call and not on a
    // later update.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->hasError());
    EXPECT_FALSE(request->bundle());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, c.expected)) << log.Lines()[0].text;
    // A request that was queued in spite of the refusal would get these frames to reach the
    // server, which makes the zero hits below meaningful.
    for (int i = 0; i < 5; ++i) {
        engine::Runtime::RunFrame();
    }
    EXPECT_EQ(http.hits(), 0);
    // From scratch/cache the name "../outside" would lead to scratch/outside, so this is where an
    // escaped file would appear.
    EXPECT_FALSE(std::filesystem::exists(scratch / "outside"));
    // is_empty throws for a path that does not exist, so this also needs the cache folder itself
    // to have been made.
    EXPECT_TRUE(std::filesystem::is_empty(scratch / "cache"));
}

// The label becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedBundleTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.label); });

class WebRequestTest : public AssetsFixture {
protected:
    std::shared_ptr<engine::WebRequest> Get(const std::string& url) {
        auto request = engine::WebRequest::Get(url);
        EXPECT_TRUE(FramesUntil([&] { return request->isDone(); }));
        return request;
    }
    // Destroyed with the fixture object, which gtest does after TearDown, so the server still
    // answers while the base fixture tears down.
    LoopbackHttpServer http;
};

TEST_F(WebRequestTest, FollowsAFewHttpRedirectsOnly) {
    http.Body("/end", "payload");
    http.Redirect("/hop", http.Url("/end"));
    auto ok = Get(http.Url("/hop"));
    ASSERT_FALSE(ok->hasError()) << ok->error();
    EXPECT_EQ(std::string(ok->data().begin(), ok->data().end()), "payload");

    // The first address is plain HTTP and passes; only the redirect target has another scheme. The
    // empty data below shows that no local file content came back.
    http.Redirect("/to-file", "file:///etc/hostname");
    auto file = Get(http.Url("/to-file"));
    EXPECT_TRUE(file->hasError());
    EXPECT_TRUE(file->data().empty());

    http.Redirect("/to-ftp", "ftp://127.0.0.1/x");
    EXPECT_TRUE(Get(http.Url("/to-ftp"))->hasError());

    // Builds the chain /r0, /r1 and so on to /r5, which leads to /end. Starting at /r1 takes five
    // redirects, starting at /r0 takes six, so the two requests sit on either side of the limit.
    for (int i = 0; i < 6; ++i) {
        http.Redirect("/r" + std::to_string(i), http.Url(i == 5 ? "/end" : "/r" + std::to_string(i + 1)));
    }
    EXPECT_FALSE(Get(http.Url("/r1"))->hasError()) << "five redirects are allowed";
    EXPECT_TRUE(Get(http.Url("/r0"))->hasError()) << "a sixth is not";
}

TEST_F(WebRequestTest, AbortEndsAStalledRequestAtOnce) {
    // A socket that accepts connections into its backlog and never answers.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero initialisation leaves the port at 0, so the system picks a free one at bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::listen(fd, 4);
    // Reads back the port that bind picked, which the address of the request needs.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    auto request =
        engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x");
    // A few frames let the request get under way, so that Abort meets a running transfer.
    for (int i = 0; i < 3; ++i) {
        engine::Runtime::RunFrame();
    }
    EXPECT_FALSE(request->isDone());
    bool called = false;
    // The callback must run inside Abort: no frame follows before the checks, and it refers to a
    // local variable of this test.
    request->OnDone([&](engine::WebRequest&) { called = true; });
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(request->error(), "aborted");
    ::close(fd);
}

// The first bytes of every zip archive.
std::string Zip() {
    // These four bytes take a body past the check of its first bytes, so the cases that use it can
    // reach the later limits: size, stall and total time.
    return std::string("PK\x03\x04", 4);
}

// Hostile or broken bundle hosts: every failure ends the request soon, says why in the log, and leaves
// nothing in the cache folder.
class HostileHostTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        cache = std::make_shared<BundleCache>(scratch / "cache");
    }
    std::shared_ptr<BundleRequest> Load(const std::string& path, engine::WebRequestOptions options) {
        // Name and version are fixed to "ui" and 1, which is why CacheFolderIsEmpty looks only
        // into the "ui" folder.
        auto request = BundleRequest::LoadFromCacheOrDownload(http.Url(path), "ui", 1, cache, options);
        EXPECT_TRUE(FramesUntil([&] { return request->isDone(); })) << path;
        return request;
    }
    // Nothing but (possibly) the empty bundle folder is left.
    bool CacheFolderIsEmpty() const {
        const auto folder = scratch / "cache" / "ui";
        // The existence test has to come first, because is_empty throws when the folder was never
        // made.
        return !std::filesystem::exists(folder) || std::filesystem::is_empty(folder);
    }
    LoopbackHttpServer http;
    std::shared_ptr<BundleCache> cache;
};

struct HostileCase {
    const char* label;
    const char* path;
    // Takes the server and the path, so that each row can choose between Route, Stall and Drip and
    // build its own answer.
    std::function<void(LoopbackHttpServer&, const char*)> serve;
    const char* error;  // in the request's error and in the log line
};

const HostileCase kHostile[] = {
    {"not_found", "/a",
     [](auto& h, auto p) { h.Route(p, LoopbackHttpServer::Head("404 Not Found", "Content-Length: 0\r\n")); },
     "HTTP 404"},
    // An error page is not read to its end, however long it says it is.
    {"server_error_with_endless_body", "/b",
     [](auto& h, auto p) {
         // Six bytes of an announced 100000000 are sent and the connection then stays open, so the
         // request can report HTTP 500 only by acting on the status line.
         h.Stall(p, LoopbackHttpServer::Head("500 Oops", "Content-Length: 100000000\r\n") + "<html>");
     },
     "HTTP 500"},
    // A body that is no zip is stopped at its first bytes, not after the whole of it.
    {"not_a_zip", "/c",
     [](auto& h, auto p) {
         // The announced 4000 bytes fit under the cap of 4096 that the test sets, so the length
         // gives no ground for refusal and the first bytes must decide.
         h.Stall(p, LoopbackHttpServer::Head("200 OK", "Content-Length: 4000\r\n") + "<html><body>");
     },
     "is not a zip archive"},
    {"over_the_cap", "/d",
     [](auto& h, auto p) { h.Route(p, LoopbackHttpServer::Ok(Zip() + std::string(5000, 'z'))); },
     "bigger than 4096 bytes"},
    {"stalled", "/e",
     [](auto& h, auto p) {
         // Four of 1000 bytes arrive and then nothing, which falls below the floor of 10 bytes a
         // second that the test sets.
         h.Stall(p, LoopbackHttpServer::Head("200 OK", "Content-Length: 1000\r\n") + Zip());
     },
     "timed out"},
    // Fast enough to pass the speed floor, too slow for the time the bundle's size allows.
    {"dripping", "/f",
     [](auto& h, auto p) {
         // One byte every 20 ms is at most 50 bytes a second, above the floor of 10. The 4000
         // bytes would need about 80 seconds, so the total timeout of 2 seconds ends it.
         h.Drip(p, LoopbackHttpServer::Head("200 OK", "Content-Length: 4000\r\n") + Zip(), 20);
     },
     "timed out"},
};

class HostileHostCaseTest : public HostileHostTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileHostCaseTest, FailsSoonWithItsReasonInTheLog) {
    const auto& c = GetParam();
    c.serve(http, c.path);
    engine::WebRequestOptions options;
    // Lies between the 4000 bytes announced by the slow and non-zip rows and the 5004 bytes (4 +
    // 5000) of the row that is meant to exceed it.
    options.maxBytes = 4096;
    options.timeoutSeconds = 2;
    options.lowSpeedBytesPerSecond = 10;
    options.lowSpeedSeconds = 1;
    engine::LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    auto request = Load(c.path, options);
    // Leaves wide room above the 2 second timeout for slow machines, yet still catches a request
    // that waits for the host to finish.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
    EXPECT_FALSE(request->bundle());
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, c.error)) << request->error();
    EXPECT_TRUE(log.Contains(http.Url(c.path))) << "the line names the address";
    // Stays zero although some rows did send body bytes: a failed download reports nothing as
    // transferred.
    EXPECT_EQ(request->bytesTransferred(), 0u);
    EXPECT_FALSE(cache->Contains("ui", 1));
    EXPECT_TRUE(CacheFolderIsEmpty());
    // Bytes of a failed transfer must be given back, or they would go on using up the budget that
    // all bodies share.
    EXPECT_EQ(engine::WebRequest::BodyBytesInFlight(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostileHostCaseTest, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HostileHostTest, ABundleIsStreamedToTheCacheFolderAndEntersItOnlyOnceItOpens) {
    const auto bytes = SampleBundle("ui", 1);
    http.Body("/ui", std::string(bytes.begin(), bytes.end()));
    auto request = Load("/ui", BundleRequest::DownloadOptions(bytes.size()));
    ASSERT_TRUE(request->bundle()) << request->error();
    EXPECT_EQ(request->bytesTransferred(), bytes.size());
    EXPECT_TRUE(cache->Contains("ui", 1));
    // Counts whatever lies in the folder, since Contains alone would not notice a leftover partial
    // file.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch / "cache" / "ui")) {
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no partial file is left beside the version";

    // A zip that is no bundle (its manifest does not read) is refused after the download, before the cache.
    engine::AssetBundleWriter writer("ui", 2);
    // The archive is a proper zip, so it passes the check of its first bytes. Its manifest is the
    // cut-off text {"n, so the failure comes only when the bundle is opened.
    writer.AddFile("manifest.json", {'{', '"', 'n'});
    const auto broken = writer.Build();
    http.Body("/broken", std::string(broken.begin(), broken.end()));
    engine::LogCapture log;
    // Asks for version 2 while version 1 is cached, to show that the old version is dropped only
    // once the new one has proved good.
    auto refused = BundleRequest::LoadFromCacheOrDownload(http.Url("/broken"), "ui", 2, cache,
                                                          BundleRequest::DownloadOptions(0));
    ASSERT_TRUE(FramesUntil([&] { return refused->isDone(); }));
    EXPECT_EQ(refused->error(), "not a bundle");
    EXPECT_TRUE(log.Contains("manifest.json does not read"));
    EXPECT_FALSE(cache->Contains("ui", 2));
    EXPECT_TRUE(cache->Contains("ui", 1)) << "the good version stays";
    // The one remaining entry is version 1, so the refused download left no partial file either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch / "cache" / "ui"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(HostileHostTest, BodiesInFlightShareOneBudget) {
    struct BudgetScope {
        // SetBodyBudget returns the former budget, and the destructor puts it back. The budget is
        // static, and a failed ASSERT returns early, so a reset at the end of the test could be
        // missed.
        uint64_t old = engine::WebRequest::SetBodyBudget(1000);
        ~BudgetScope() { engine::WebRequest::SetBodyBudget(old); }
    } budget;
    // 800 bytes held by a transfer that never ends (no length announced, so it is not refused up front).
    http.Stall("/held", LoopbackHttpServer::Head("200 OK") + std::string(800, 'h'));
    http.Body("/small", std::string(500, 's'));
    auto held = engine::WebRequest::Get(http.Url("/held"));
    // The 800 bytes must be counted before the second request starts. Then 800 + 500 = 1300
    // exceeds 1000; without the wait the small body might fit.
    ASSERT_TRUE(FramesUntil([&] { return held->downloadedBytes() >= 800; }));

    engine::LogCapture log;
    auto refused = engine::WebRequest::Get(http.Url("/small"));
    ASSERT_TRUE(FramesUntil([&] { return refused->isDone(); }));
    EXPECT_EQ(refused->failure(), engine::WebRequest::Failure::OVER_BUDGET) << refused->error();
    EXPECT_NE(refused->error().find("budget of 1000 bytes"), std::string::npos) << refused->error();

    held->Abort();
    // Waits for the held bytes to be released, after which the same 500 byte body fits the budget
    // and the next request succeeds.
    ASSERT_TRUE(FramesUntil([] { return engine::WebRequest::BodyBytesInFlight() == 0; }));
    auto later = engine::WebRequest::Get(http.Url("/small"));
    ASSERT_TRUE(FramesUntil([&] { return later->isDone(); }));
    EXPECT_FALSE(later->hasError()) << later->error();
    EXPECT_EQ(later->data().size(), 500u);
}

TEST_F(HostileHostTest, ABodyFileIsMadeNewAndNeverThroughALink) {
    http.Body("/x", "payload");
    const auto victim = scratch / "victim.txt";
    std::ofstream(victim) << "victim";
    const auto planted = scratch / "planted.part";
    // The link stands at the very path given as the body file, so opening it in the usual way
    // would write into victim.txt.
    std::filesystem::create_symlink(victim, planted);
    engine::WebRequestOptions options;
    options.bodyFile = planted.string();
    auto linked = engine::WebRequest::Get(http.Url("/x"), options);
    ASSERT_TRUE(FramesUntil([&] { return linked->isDone(); }));
    EXPECT_EQ(linked->failure(), engine::WebRequest::Failure::FILE) << linked->error();
    std::ifstream in(victim);
    // The unchanged text shows that the link was neither followed for writing nor its target
    // truncated.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim");

    // The same request with an unused path works, so the failure above came from the link and not
    // from the options.
    options.bodyFile = (scratch / "fresh.part").string();
    auto fresh = engine::WebRequest::Get(http.Url("/x"), options);
    ASSERT_TRUE(FramesUntil([&] { return fresh->isDone(); }));
    ASSERT_FALSE(fresh->hasError()) << fresh->error();
    EXPECT_TRUE(fresh->data().empty()) << "the body went to the file, not to memory";
    std::ifstream body(scratch / "fresh.part");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(body), {}), "payload");
}

TEST(BundleDownloadOptions, TimeFitsTheAnnouncedSizeWithinBounds) {
    struct Case {
        uint64_t bytes;
        long seconds;
    };
    // The expected times fit 30 seconds plus one for each full 64 KiB, up to 300: 2048 bytes give
    // 30, 100 times 64 KiB give 130, and 1 GiB would give far more and is held at 300. A size of 0
    // gets 120.
    for (const Case c : {Case{0, 120}, Case{2048, 30}, Case{100 * 64 * 1024, 130}, Case{1ull << 30, 300}}) {
        const auto options = BundleRequest::DownloadOptions(c.bytes);
        EXPECT_EQ(options.timeoutSeconds, c.seconds) << c.bytes;
        // The cap is the same for every size in the table, so a small announced size does not
        // tighten it.
        EXPECT_EQ(options.maxBytes, BundleRequest::kMaxBundleBytes);
        EXPECT_GT(options.lowSpeedBytesPerSecond, 0);
    }
}

}  // namespace
