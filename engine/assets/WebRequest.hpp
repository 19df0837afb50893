#pragma once
// An HTTP GET off the main thread (libcurl, one worker thread for all transfers). Only http and https, also
// for redirects (at most maxRedirects); time-outs for connecting, for the whole transfer and for a transfer
// slower than a floor; a size cap per transfer and a budget for the bodies of all transfers in flight. An
// error status ends the transfer at its first body byte. A body may go to a file instead of memory.
// The result arrives on the main thread in a later frame (Runtime::Post): isDone(), data() and error() are
// main-thread state; downloadProgress() and downloadedBytes() may be read from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebRequestOptions {
    long connectTimeoutSeconds = 15;
    long timeoutSeconds = 60;
    // Slower than this many bytes a second for lowSpeedSeconds ends the transfer (a stalled or dripping
    // host).
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 15;
    uint64_t maxBytes = 16ull * 1024 * 1024;
    long maxRedirects = 5;
    // When set, the body is written to this new file (made exclusively, never through a link) instead of
    // memory; the file is removed when the request fails.
    std::string bodyFile;
    // When set, a body that starts with none of these is refused at its first bytes.
    std::vector<std::string> signatures;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    struct Transfer;  // the worker's side

    enum class Failure {
        NONE,
        ABORTED,
        REFUSED,
        HTTP_STATUS,
        TOO_BIG,
        OVER_BUDGET,
        UNEXPECTED_BODY,
        TIMED_OUT,
        FILE,
        NETWORK
    };

    // The bodies of all transfers in flight together (memory and files): a transfer that would pass it fails.
    static constexpr uint64_t kDefaultBodyBudget = 256ull * 1024 * 1024;
    // Returns the budget it replaces.
    static uint64_t SetBodyBudget(uint64_t bytes);
    static uint64_t BodyBytesInFlight();

    // An address that is not http or https fails at once (done, with an error and a log line).
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    // "http://" or "https://" followed by a host, no spaces or control characters.
    static bool IsAllowedUrl(std::string_view url);

    ~WebRequest();  // aborts a transfer still running
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    bool hasError() const { return !error_.empty(); }
    // "aborted", "HTTP 404", "timed out: ...", curl's text, "response bigger than N bytes", ...
    const std::string& error() const { return error_; }
    Failure failure() const { return failure_; }
    long responseCode() const { return responseCode_; }
    const std::vector<uint8_t>& data() const { return data_; }
    std::vector<uint8_t> TakeData() { return std::move(data_); }
    // Where the body is when it went to a file (options.bodyFile); empty otherwise.
    const std::string& bodyFile() const { return bodyFile_; }
    // 0..1 of the announced size (0 while it is unknown).
    float downloadProgress() const;
    uint64_t downloadedBytes() const;

    // Stops the transfer; the request is done at once with the error "aborted".
    void Abort();
    // Runs on the main thread when the request is done (at once if it already is).
    void OnDone(std::function<void(WebRequest&)> callback);

private:
    friend struct Transfer;
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void Finish(Failure failure, std::string error, long responseCode, std::vector<uint8_t> data);

    std::string url_;
    std::string bodyFile_;
    Failure failure_ = Failure::NONE;
    std::shared_ptr<Transfer> transfer_;
    bool done_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::vector<uint8_t> data_;
    std::vector<std::function<void(WebRequest&)>> onDone_;
};

}  // namespace engine
