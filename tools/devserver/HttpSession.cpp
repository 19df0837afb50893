/*
 * Serves one HTTP connection as a loop of asynchronous steps: ReadNext reads a request, Answer
 * builds a file or plain-text response, and Send writes it, then reads again or closes. Only one
 * operation is pending at a time, and its handler holds the shared pointer that keeps the session
 * alive. Once no handler is left, the session goes away.
 */
#include "tools/devserver/HttpSession.hpp"

#include <boost/beast/http.hpp>

#include "engine/log/Log.hpp"
#include "tools/devserver/HttpFiles.hpp"

namespace Dev {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr auto kIdleTimeout = std::chrono::seconds(30);
constexpr size_t kBodyLimit = 64 * 1024;  // GET only: a large body is never legitimate

}  // namespace

HttpSession::HttpSession(asio::ip::tcp::socket socket, std::filesystem::path root)
    : stream_(std::move(socket)), root_(std::move(root)) {
    // Bundles go out in a few writes: without this the second file on a kept connection waits for a
    // delayed acknowledgement (about 40 ms).
    beast::error_code ignored;
    stream_.socket().set_option(asio::ip::tcp::no_delay(true), ignored);
}

void HttpSession::ReadNext() {
    // Replaces the previous request with an empty one; Answer reads request_ only after the
    // handler below has filled it.
    request_.emplace();
    // The deadline covers reading the entire request, including the idle wait for it on a kept
    // connection.
    stream_.expires_after(kIdleTimeout);
    // A parser handles a single message, so each request gets a new one; the handler's copy of the
    // pointer keeps it alive during the read.
    auto parser = std::make_shared<http::request_parser<http::string_body>>();
    parser->body_limit(kBodyLimit);
    http::async_read(stream_, buffer_, *parser,
                     [self = shared_from_this(), parser](beast::error_code ec, size_t) {
                         if (ec) {
                             // A client hanging up, an idle time-out and a cancelled read are
                             // normal ends of a connection and are not logged.
                             if (ec != http::error::end_of_stream && ec != beast::error::timeout &&
                                 ec != asio::error::operation_aborted) {
                                 engine::Log::Info("devserver http read failed: " + ec.message());
                             }
                             self->Close();
                             return;
                         }
                         self->request_ = parser->release();
                         self->Answer();
                     });
}

void HttpSession::Answer() {
    const auto& request = *request_;
    const std::string target(request.target());
    // Builds and sends a short text answer. It captures locals by reference, which works because
    // it is only called before Answer returns.
    auto plain = [&](http::status status, std::string text) {
        auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
        response->set(http::field::content_type, "text/plain; charset=utf-8");
        response->keep_alive(request.keep_alive());
        if (status == http::status::method_not_allowed) {
            // HTTP requires a 405 answer to name the methods that are allowed.
            response->set(http::field::allow, "GET");
        }
        if (request.method() != http::verb::head) {  // a HEAD answer carries no body
            response->body() = std::move(text) + "\n";
        }
        response->prepare_payload();
        engine::Log::Info("devserver http " + std::string(request.method_string()) + " " + target + " -> " +
                          std::to_string(static_cast<int>(status)));
        Send(response);
    };
    if (request.method() != http::verb::get) {
        plain(http::status::method_not_allowed, "only GET is served");
        return;
    }
    const auto resolved = HttpFiles::Resolve(root_, target);
    if (resolved.status != 200) {
        plain(static_cast<http::status>(resolved.status), resolved.reason);
        return;
    }
    http::file_body::value_type body;
    beast::error_code ec;
    // The file may have vanished or be unreadable since Resolve looked at it, so a failed open
    // still gets an answer.
    body.open(resolved.file.c_str(), beast::file_mode::scan, ec);
    if (ec) {
        plain(http::status::not_found, "cannot open file");
        return;
    }
    // The body holds an open file and can only be moved, hence the piecewise construction.
    auto response = std::make_shared<http::response<http::file_body>>(
        std::piecewise_construct, std::make_tuple(std::move(body)),
        std::make_tuple(http::status::ok, request.version()));
    response->set(http::field::content_type, HttpFiles::ContentType(resolved.file));
    response->keep_alive(request.keep_alive());
    // Must follow the setting of the body: it derives Content-Length from the file's size, which
    // tells the client where the answer ends on a kept connection.
    response->prepare_payload();
    engine::Log::Info("devserver http GET " + target + " -> 200 (" + std::to_string(response->body().size()) +
                      " bytes)");
    Send(response);
}

template <class Response>
void HttpSession::Send(std::shared_ptr<Response> response) {
    // Sets a new deadline for the write as a whole, not for each piece of it.
    stream_.expires_after(kIdleTimeout);
    // async_write keeps only a reference to the message, so the handler's copy of `response` must
    // hold it until the write is done.
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response](beast::error_code ec, size_t) {
                          if (ec || !response->keep_alive()) {
                              self->Close();
                              return;
                          }
                          self->ReadNext();
                      });
}

// Errors are ignored because the peer may already have closed its side.
void HttpSession::Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
}

}  // namespace Dev
