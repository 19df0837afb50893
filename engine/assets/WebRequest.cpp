/*
 * Downloads over HTTP on one worker thread and reports back on the main thread. Get checks the
 * address, opens the body file if one is asked for and queues a Transfer; the worker feeds it to
 * curl, OnBody stores the bytes under the limits, and End picks the outcome and posts Deliver,
 * which calls Finish. The request owns its Transfer strongly, but the Transfer knows the request
 * only weakly, so dropping the request ends the download. Both threads touch only the Transfer's
 * atomics while it runs.
 */
#include "engine/assets/WebRequest.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

using Failure = WebRequest::Failure;

struct WebRequest::Transfer {
    std::string url;
    WebRequestOptions options;
    std::weak_ptr<WebRequest> owner;
    std::atomic<bool> abort{false};
    std::atomic<uint64_t> received{0};
    std::atomic<uint64_t> total{0};
    // Worker thread only:
    CURL* easy = nullptr;
    int fd = -1;  // the body file, when there is one
    bool started = false;
    uint64_t counted = 0;  // bytes of this transfer counted against the budget
    Failure stopped = Failure::NONE;
    std::string stopReason;
    std::string head;  // the first bytes, until the signature is decided
    std::vector<uint8_t> body;
    // curl writes into this buffer during the transfer, so it has to live as long as the easy
    // handle.
    char errorText[CURL_ERROR_SIZE] = {};

    // Catches a transfer that never reached End, such as one still queued at shutdown. After
    // CloseFile(true) fd is -1, so a kept file survives this call.
    ~Transfer() { CloseFile(false); }
    // Closes the body file; a file that holds no good body is removed.
    void CloseFile(bool keep) {
        if (fd < 0) {
            return;
        }
        if (keep) {
            ::fsync(fd);
        }
        ::close(fd);
        fd = -1;
        if (!keep) {
            ::unlink(options.bodyFile.c_str());
        }
    }

    // Main thread: hands the worker's result to the request, if anybody still holds it.
    // A body file nobody takes any more is removed.
    static void Deliver(const std::weak_ptr<WebRequest>& owner, Failure failure, std::string error,
                        long status, std::vector<uint8_t> body, const std::string& file) {
        auto request = owner.lock();
        // Already done here means that Abort finished the request before this result ran. For a
        // failure the file name is empty, because End has removed the file by then.
        if (!request || request->isDone()) {
            if (!file.empty()) {
                ::unlink(file.c_str());
            }
            return;
        }
        request->Finish(failure, std::move(error), status, std::move(body));
    }
};

namespace {

using Transfer = WebRequest::Transfer;

// The sum of counted over the running transfers: OnBody adds to it, ReleaseBudget takes it back.
std::atomic<uint64_t> g_inFlight{0};
std::atomic<uint64_t> g_budget{WebRequest::kDefaultBodyBudget};

// Keeps the real reason on the transfer, since curl itself will only report a failed write;
// Outcome looks at stopped before it looks at curl's code.
size_t Stop(Transfer* t, Failure failure, std::string reason) {
    t->stopped = failure;
    t->stopReason = std::move(reason);
    return 0;  // curl ends the transfer with a write error
}

// Clearing counted makes a second call subtract nothing.
void ReleaseBudget(Transfer* t) {
    g_inFlight.fetch_sub(t->counted);
    t->counted = 0;
}

// 1: a signature matches, 0: none can, -1: too few bytes to say.
int SignatureState(const std::vector<std::string>& signatures, std::string_view head) {
    bool pending = false;
    for (const auto& signature : signatures) {
        // Only the length both have is compared. With the signature "OggS", the head "Og" leaves
        // the answer open (-1), "OggS" matches (1) and "Ox" rules it out (0).
        const size_t n = std::min(signature.size(), head.size());
        if (head.compare(0, n, signature, 0, n) == 0) {
            if (head.size() >= signature.size()) {
                return 1;
            }
            pending = true;
        }
    }
    return pending ? -1 : 0;
}

// Hex, because the bytes may be unprintable: "<htm" becomes 3c68746d. At most eight bytes are
// shown.
std::string Printable(std::string_view bytes) {
    std::string out;
    for (const unsigned char c : bytes.substr(0, 8)) {
        out += fmt::format("{:02x}", c);
    }
    return out;
}

// The first body bytes: an error status or a length over the budget ends the transfer before it costs more.
size_t OnFirstBytes(Transfer* t) {
    t->started = true;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        return Stop(t, Failure::HTTP_STATUS, fmt::format("HTTP {}", status));
    }
    curl_off_t announced = -1;
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // The length is -1 when the server announces none, and then only the checks in OnBody apply.
    // The announced bytes are compared but not reserved: with 250 MiB in flight and the default
    // budget of 256 MiB, an announced 10 MiB stops here.
    if (announced > 0 && g_inFlight.load() + uint64_t(announced) > g_budget.load()) {
        return Stop(t, Failure::OVER_BUDGET,
                    fmt::format("{} bytes would pass the budget of {} bytes for downloads in flight",
                                announced, g_budget.load()));
    }
    return 1;
}

// curl calls this for each piece of the body, and any return value other than the piece's size
// ends the transfer. The limits and the signature are checked before the piece is stored, so a
// refused piece reaches neither memory nor the file.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (!t->started && OnFirstBytes(t) == 0) {
        return 0;
    }
    // Exactly maxBytes is still allowed: with a cap of 100 and 90 received, a piece of 10 passes
    // and one of 11 stops.
    if (t->received.load(std::memory_order_relaxed) + bytes > t->options.maxBytes) {
        return Stop(t, Failure::TOO_BIG, fmt::format("response bigger than {} bytes", t->options.maxBytes));
    }
    // fetch_add returns the old sum, so adding bytes gives the new one. A refusal must undo it
    // here, because counted has not grown yet and ReleaseBudget would not give these bytes back.
    if (g_inFlight.fetch_add(bytes) + bytes > g_budget.load()) {
        g_inFlight.fetch_sub(bytes);
        return Stop(
            t, Failure::OVER_BUDGET,
            fmt::format("the budget of {} bytes for downloads in flight is used up", g_budget.load()));
    }
    t->counted += bytes;
    // The head grows over several pieces up to 16 bytes: after 10 bytes, a second piece of 10 adds
    // only 6. A signature therefore has to fit in 16 bytes to match.
    if (!t->options.signatures.empty() && t->head.size() < 16) {
        t->head.append(data, std::min(bytes, 16 - t->head.size()));
        if (SignatureState(t->options.signatures, t->head) == 0) {
            return Stop(t, Failure::UNEXPECTED_BODY,
                        fmt::format("not the expected kind of file (it starts with {})", Printable(t->head)));
        }
    }
    if (t->fd >= 0) {
        size_t written = 0;
        // write may take fewer bytes than asked or be interrupted by a signal, so it goes on from
        // what was written.
        while (written < bytes) {
            const ssize_t n = ::write(t->fd, data + written, bytes - written);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return Stop(t, Failure::FILE,
                            fmt::format("cannot write {}: {}", t->options.bodyFile, std::strerror(errno)));
            }
            written += size_t(n);
        }
    } else {
        t->body.insert(t->body.end(), data, data + bytes);
    }
    t->received.fetch_add(bytes, std::memory_order_relaxed);
    return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // curl passes 0 while the size is unknown; total then stays 0 and downloadProgress reports 0.
    if (downloadTotal > 0) {
        t->total.store(uint64_t(downloadTotal), std::memory_order_relaxed);
    }
    // A nonzero return makes curl end the transfer, which then comes to End like any other.
    return t->abort.load(std::memory_order_relaxed) ? 1 : 0;
}

// All transfers share one thread and one curl multi handle; new ones and aborts wake it up.
class HttpWorker {
public:
    HttpWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        Runtime::Post([] {});  // the posted-work queue must outlive this worker
        // Started last, because Loop uses multi_ at once.
        thread_ = std::thread([this] { Loop(); });
    }
    ~HttpWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Cuts the poll in Loop short so that it sees stop_ soon. The join must come before the
        // cleanup, as Loop works on multi_ until it returns.
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    // Called from outside the worker thread, so it only queues under the mutex; the curl handle is
    // made later in Begin. curl_multi_wakeup is made to be called from other threads.
    void Add(std::shared_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }
    void Wake() { curl_multi_wakeup(multi_); }

private:
    // Each pass takes in new transfers, lets curl move data, collects the finished ones and then
    // sleeps until there is activity, a wake-up or 200 ms have gone by.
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
                    // The message is no longer valid once End removes the handle, so its handle
                    // and result are passed by value.
                    End(message->easy_handle, message->data.result);
                }
            }
            // Aborts are noticed by the progress callback, which curl calls at least once a second.
            curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
        }
        // Transfers cut off by shutdown are not delivered: their requests do not become done, and
        // their partial files are removed.
        for (auto& [easy, t] : active_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            ReleaseBudget(t.get());
            t->CloseFile(false);
        }
        active_.clear();
    }

    // Sets up one curl handle. The raw pointers given to curl stay good because active_ keeps the
    // Transfer alive until End, and moving the shared_ptr does not move the object.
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
        // Together these two end a transfer that stays below the limit for the whole time, by
        // default under 1024 bytes a second for 15 seconds. curl reports it as a time-out, so it
        // becomes TIMED_OUT.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, t->options.lowSpeedBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, t->options.lowSpeedSeconds);
        // Works on a size known in advance; a body of unannounced length is held to the same cap
        // by OnBody.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->options.maxBytes));
        // Keeps curl from using signals for its time-outs, which do not go well with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        // Progress calls are off by default, and without them OnProgress would not run and aborts
        // would go unnoticed.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
        curl_multi_add_handle(multi_, easy);
        active_.emplace_back(easy, std::move(t));
    }

    // Takes the transfer out of active_ and settles it. The status is read before the handle is
    // cleaned up, and the file is closed before the post, so the main thread finds it complete.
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
        auto outcome = Outcome(*t, code, status);
        const Failure failure = outcome.first;
        std::string error = std::move(outcome.second);
        ReleaseBudget(t.get());
        t->CloseFile(failure == Failure::NONE);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        t->easy = nullptr;
        // A failed transfer hands over no partial body and no file name.
        std::vector<uint8_t> body = failure == Failure::NONE ? std::move(t->body) : std::vector<uint8_t>();
        std::string file = failure == Failure::NONE ? t->options.bodyFile : std::string();
        Runtime::Post([owner = t->owner, failure, error = std::move(error), status, body = std::move(body),
                       file = std::move(file)]() mutable {
            Transfer::Deliver(owner, failure, std::move(error), status, std::move(body), file);
        });
    }

    // The order decides which reason wins. Abort and stopped come first because curl shows them
    // only as a callback or write error, and the status comes before curl's code so that an error
    // response without a body, for which OnBody may not run, still fails.
    static std::pair<Failure, std::string> Outcome(const Transfer& t, CURLcode code, long status) {
        if (t.abort.load()) {
            return {Failure::ABORTED, "aborted"};
        }
        if (t.stopped != Failure::NONE) {
            return {t.stopped, t.stopReason};
        }
        if (status >= 400) {
            return {Failure::HTTP_STATUS, fmt::format("HTTP {}", status)};  // whatever its body did after
        }
        if (code == CURLE_FILESIZE_EXCEEDED) {
            return {Failure::TOO_BIG, fmt::format("response bigger than {} bytes", t.options.maxBytes)};
        }
        const std::string text = t.errorText[0] != '\0' ? std::string(t.errorText) : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) {
            return {Failure::TIMED_OUT, "timed out: " + text};
        }
        if (code != CURLE_OK) {
            return {Failure::NETWORK, text};
        }
        // Catches a body that ended before its signature was decided, such as "Og" for "OggS", and
        // an empty one.
        if (!t.options.signatures.empty() && SignatureState(t.options.signatures, t.head) != 1) {
            return {Failure::UNEXPECTED_BODY,
                    fmt::format("not the expected kind of file (it starts with {})", Printable(t.head))};
        }
        return {Failure::NONE, {}};
    }

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    bool stop_ = false;
    // Guarded by mutex_, like stop_; active_ needs no lock because only the worker thread uses it.
    std::vector<std::shared_ptr<Transfer>> incoming_;
    std::vector<std::pair<CURL*, std::shared_ptr<Transfer>>> active_;
    std::thread thread_;
};

// The thread starts with the first use and is joined when statics are destroyed at exit.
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

// Running transfers meet the new value at their next piece of body.
uint64_t WebRequest::SetBodyBudget(uint64_t bytes) {
    return g_budget.exchange(bytes);
}

uint64_t WebRequest::BodyBytesInFlight() {
    return g_inFlight.load();
}

// Returns a request even on failure, in which case it is already done and OnDone calls back at
// once.
std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    if (!IsAllowedUrl(request->url_)) {
        Log::Error(fmt::format("Refused to download \"{}\": only http and https addresses are fetched",
                               request->url_));
        request->Finish(Failure::REFUSED, "refused: not an http or https address", 0, {});
        return request;
    }
    auto transfer = std::make_shared<Transfer>();
    if (!options.bodyFile.empty()) {
        // A new file only: a name planted beforehand (a link, say) fails instead of being written through.
        transfer->fd =
            ::open(options.bodyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (transfer->fd < 0) {
            request->Finish(Failure::FILE,
                            fmt::format("cannot make {}: {}", options.bodyFile, std::strerror(errno)), 0, {});
            return request;
        }
        request->bodyFile_ = options.bodyFile;
    }
    // Everything is filled in before Add, since the worker may read the transfer as soon as it is
    // queued.
    transfer->url = request->url_;
    transfer->options = std::move(options);
    transfer->owner = request;
    request->transfer_ = transfer;
    Worker().Add(std::move(transfer));
    return request;
}

// Does not call Finish, so no OnDone callback runs. The worker's result later finds no owner and
// Deliver drops it.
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
    // 512 of 2048 bytes gives 0.25. A successful request has already returned 1 above, even if its
    // size was never announced.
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
    // Runs the callbacks inside this call, without waiting for the worker; its later answer is
    // dropped in Deliver.
    Finish(Failure::ABORTED, "aborted", 0, {});
}

void WebRequest::OnDone(std::function<void(WebRequest&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    onDone_.push_back(std::move(callback));
}

void WebRequest::Finish(Failure failure, std::string error, long responseCode, std::vector<uint8_t> data) {
    if (done_) {
        return;  // aborted on the main thread before the worker's answer arrived
    }
    done_ = true;
    failure_ = failure;
    error_ = std::move(error);
    responseCode_ = responseCode;
    data_ = std::move(data);
    // The results are set and the list is emptied before any callback runs. One that calls OnDone
    // again is served at once and does not change the list being walked.
    auto callbacks = std::move(onDone_);
    onDone_.clear();
    auto keep = shared_from_this();  // a callback may drop the last owner
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

}  // namespace engine
