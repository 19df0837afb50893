#include "engine/assets/WebRequest.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

namespace engine {

struct WebRequest::Transfer {
    std::string url;
    WebRequestOptions options;
    std::weak_ptr<WebRequest> owner;
    std::atomic<bool> abort{false};
    std::atomic<uint64_t> received{0};
    std::atomic<uint64_t> total{0};
    // Worker thread only:
    CURL* easy = nullptr;
    bool tooBig = false;
    std::vector<uint8_t> body;
    char errorText[CURL_ERROR_SIZE] = {};

    // Main thread: hands the worker's result to the request, if anybody still holds it.
    static void Deliver(const std::weak_ptr<WebRequest>& owner, std::string error, long status,
                        std::vector<uint8_t> body) {
        if (auto request = owner.lock()) {
            request->Finish(std::move(error), status, std::move(body));
        }
    }
};

namespace {

using Transfer = WebRequest::Transfer;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->body.size() + bytes > t->options.maxBytes) {
        t->tooBig = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->body.insert(t->body.end(), data, data + bytes);
    t->received.store(t->body.size(), std::memory_order_relaxed);
    return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (downloadTotal > 0) {
        t->total.store(uint64_t(downloadTotal), std::memory_order_relaxed);
    }
    return t->abort.load(std::memory_order_relaxed) ? 1 : 0;
}

// All transfers share one thread and one curl multi handle; new ones and aborts wake it up.
class HttpWorker {
public:
    HttpWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        Runtime::Post([] {});  // the posted-work queue must outlive this worker
        thread_ = std::thread([this] { Loop(); });
    }
    ~HttpWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }
    void Wake() { curl_multi_wakeup(multi_); }

private:
    void Loop() {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) {
                    break;
                }
                for (auto& t : incoming_) {
                    Begin(std::move(t));
                }
                incoming_.clear();
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    End(message->easy_handle, message->data.result);
                }
            }
            // Aborts are noticed by the progress callback, which curl calls at least once a second.
            curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
        }
        for (auto& [easy, t] : active_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        active_.clear();
    }

    void Begin(std::shared_ptr<Transfer> t) {
        CURL* easy = curl_easy_init();
        t->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, t->options.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, t->options.connectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, t->options.timeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->options.maxBytes));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
        curl_multi_add_handle(multi_, easy);
        active_.emplace_back(easy, std::move(t));
    }

    void End(CURL* easy, CURLcode code) {
        auto it =
            std::find_if(active_.begin(), active_.end(), [easy](const auto& a) { return a.first == easy; });
        if (it == active_.end()) {
            return;
        }
        auto t = std::move(it->second);
        active_.erase(it);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (t->abort.load()) {
            error = "aborted";
        } else if (t->tooBig || code == CURLE_FILESIZE_EXCEEDED) {
            error = fmt::format("response bigger than {} bytes", t->options.maxBytes);
        } else if (code != CURLE_OK) {
            error =
                t->errorText[0] != '\0' ? std::string(t->errorText) : std::string(curl_easy_strerror(code));
        } else if (status >= 400) {
            error = fmt::format("HTTP {}", status);
        }
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        t->easy = nullptr;
        std::vector<uint8_t> body = error.empty() ? std::move(t->body) : std::vector<uint8_t>();
        Runtime::Post([owner = t->owner, error = std::move(error), status, body = std::move(body)]() mutable {
            Transfer::Deliver(owner, std::move(error), status, std::move(body));
        });
    }

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    std::vector<std::pair<CURL*, std::shared_ptr<Transfer>>> active_;
    std::thread thread_;
};

HttpWorker& Worker() {
    static HttpWorker worker;
    return worker;
}

}  // namespace

bool WebRequest::IsAllowedUrl(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) {
            return false;
        }
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    const size_t scheme = startsWithNoCase("http://") ? 7 : startsWithNoCase("https://") ? 8 : 0;
    if (scheme == 0 || url.size() <= scheme) {
        return false;
    }
    const char host = url[scheme];
    if (host == '/' || host == '?' || host == '#') {
        return false;
    }
    for (const unsigned char c : url) {
        if (c <= ' ' || c == 0x7f) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    if (!IsAllowedUrl(request->url_)) {
        Log::Error(fmt::format("Refused to download \"{}\": only http and https addresses are fetched",
                               request->url_));
        request->Finish("refused: not an http or https address", 0, {});
        return request;
    }
    auto transfer = std::make_shared<Transfer>();
    transfer->url = request->url_;
    transfer->options = options;
    transfer->owner = request;
    request->transfer_ = transfer;
    Worker().Add(std::move(transfer));
    return request;
}

WebRequest::~WebRequest() {
    if (transfer_ && !done_) {
        transfer_->abort = true;
        Worker().Wake();
    }
}

float WebRequest::downloadProgress() const {
    if (done_ && !hasError()) {
        return 1.0f;
    }
    if (!transfer_) {
        return 0.0f;
    }
    const uint64_t total = transfer_->total.load(std::memory_order_relaxed);
    const uint64_t received = transfer_->received.load(std::memory_order_relaxed);
    return total == 0 ? 0.0f : std::min(1.0f, float(double(received) / double(total)));
}

uint64_t WebRequest::downloadedBytes() const {
    return transfer_ ? transfer_->received.load(std::memory_order_relaxed) : 0;
}

void WebRequest::Abort() {
    if (done_) {
        return;
    }
    if (transfer_) {
        transfer_->abort = true;
        Worker().Wake();
    }
    Finish("aborted", 0, {});
}

void WebRequest::OnDone(std::function<void(WebRequest&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    onDone_.push_back(std::move(callback));
}

void WebRequest::Finish(std::string error, long responseCode, std::vector<uint8_t> data) {
    if (done_) {
        return;  // aborted on the main thread before the worker's answer arrived
    }
    done_ = true;
    error_ = std::move(error);
    responseCode_ = responseCode;
    data_ = std::move(data);
    auto callbacks = std::move(onDone_);
    onDone_.clear();
    auto keep = shared_from_this();  // a callback may drop the last owner
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

}  // namespace engine
