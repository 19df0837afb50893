#pragma once
// An HTTP GET off the main thread (libcurl, one worker thread for all transfers). Only http and https, also
// for redirects (at most maxRedirects); time-outs for connecting and for the whole transfer; a size cap.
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
    long timeoutSeconds = 300;
    uint64_t maxBytes = 256ull * 1024 * 1024;
    long maxRedirects = 5;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    struct Transfer;  // the worker's side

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
    // "aborted", "HTTP 404", curl's text, "response bigger than N bytes", ...
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }
    const std::vector<uint8_t>& data() const { return data_; }
    std::vector<uint8_t> TakeData() { return std::move(data_); }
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
    void Finish(std::string error, long responseCode, std::vector<uint8_t> data);

    std::string url_;
    std::shared_ptr<Transfer> transfer_;
    bool done_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::vector<uint8_t> data_;
    std::vector<std::function<void(WebRequest&)>> onDone_;
};

}  // namespace engine
