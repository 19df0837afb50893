/*
 * Declares the session that answers HTTP requests one after another on a single socket.
 */
#pragma once
// One HTTP connection: GET of files under the served folder, keep-alive, nothing else.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <filesystem>
#include <memory>
#include <optional>

namespace Dev {

class HttpSession final : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, std::filesystem::path root);

    // The session must already be owned by a shared_ptr, because ReadNext calls
    // shared_from_this().
    void Begin() { ReadNext(); }
    void Close();

private:
    void ReadNext();
    void Answer();
    template <class Response>
    void Send(std::shared_ptr<Response> response);

    boost::beast::tcp_stream stream_;
    // Kept between reads, since it may already hold the first bytes of the next request.
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request<boost::beast::http::string_body>> request_;
    std::filesystem::path root_;
};

}  // namespace Dev
