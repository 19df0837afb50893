/*
 * Opens a listening socket in the constructor and answers each request from a map of complete raw
 * responses keyed by path. An accepting thread hands every client to Serve, which reads the
 * request head, copies the matching answer and sends it, then closes the connection, holds it or
 * drips further bytes. Tests can add or replace answers while the server runs, because the map is
 * guarded by a mutex. The stop flag ends both the accepting loop and the connections that are held
 * or dripping.
 */
#pragma once
// A few canned HTTP answers on 127.0.0.1 (a port the system picks), for what the development server does not
// do: redirects, lying lengths, stalls, drips. Each connection is served on a thread of its own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 16);
        // With port 0 the system chose the port at bind, so it has to be read back before Url can
        // be used.
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket and the port are set, since the loop uses the socket at
        // once.
        thread_ = std::thread([this] { Loop(); });
    }
    ~LoopbackHttpServer() {
        // The order matters: the flag lets the accepting thread end, and once that is joined no
        // further connection can be added while the list is walked. The socket is closed after its
        // last user has gone.
        stop_ = true;
        thread_.join();
        for (auto& t : connections_) {
            t.join();
        }
        ::close(fd_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The whole answer, status line and headers included.
    void Route(const std::string& path, std::string response) {
        std::lock_guard lock(mutex_);
        // A second answer for the same path replaces the first; connections already being served
        // keep their own copy.
        routes_[path] = Answer{std::move(response), Then::CLOSE, 0};
    }
    // Sends the response, then keeps the connection open without a further byte.
    void Stall(const std::string& path, std::string response) {
        std::lock_guard lock(mutex_);
        routes_[path] = Answer{std::move(response), Then::HOLD, 0};
    }
    // Sends the response, then one more body byte every `everyMs` for as long as the client stays.
    void Drip(const std::string& path, std::string response, int everyMs) {
        std::lock_guard lock(mutex_);
        routes_[path] = Answer{std::move(response), Then::DRIP, everyMs};
    }
    static std::string Head(const std::string& status, const std::string& headers = {}) {
        // Without a Content-Length among the headers, the client learns the end of the body only
        // from the closing of the connection.
        return "HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n";
    }
    static std::string Ok(const std::string& body) {
        return Head("200 OK", "Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
    }
    void Redirect(const std::string& path, const std::string& location) {
        Route(path, "HTTP/1.1 302 Found\r\nLocation: " + location +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    void Body(const std::string& path, const std::string& body) {
        Route(path, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body);
    }
    // Counts accepted connections, before anything is read from them, so even a client that sends
    // no request shows up.
    int hits() const { return hits_; }

private:
    enum class Then { CLOSE, HOLD, DRIP };
    struct Answer {
        std::string response;
        Then then = Then::CLOSE;
        int everyMs = 0;
    };

    void Loop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The wait is limited to 50 ms so that the loop sees the stop flag soon, and accept is
            // called only when a client is waiting.
            if (::poll(&p, 1, 50) <= 0) {
                continue;
            }
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            ++hits_;
            connections_.emplace_back([this, client] { Serve(client); });
        }
    }

    bool Send(int client, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a write to a client that has left into an error; otherwise
            // SIGPIPE would end the whole test process. send may take only part of the bytes,
            // hence the loop.
            const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += size_t(n);
        }
        return true;
    }

    void Serve(int client) {
        std::string request;
        char buffer[2048];
        // The head may arrive in several pieces, so reading goes on until the blank line that ends
        // it.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            request.append(buffer, size_t(n));
        }
        const auto start = request.find(' ');
        const auto end = request.find(' ', start + 1);
        // For "GET /ui HTTP/1.1" the spaces are at 3 and 7, so three characters from position 4
        // give "/ui". A request without a space gives an empty path.
        const std::string path = start == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
        Answer answer{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
        {
            // The answer is copied under the lock and sent after its release, so a slow client
            // does not block other connections or the test.
            std::lock_guard lock(mutex_);
            if (auto it = routes_.find(path); it != routes_.end()) {
                answer = it->second;
            }
        }
        bool open = Send(client, answer.response);
        while (open && !stop_ && answer.then != Then::CLOSE) {
            // A held connection sends nothing, but still wakes every 20 ms to look at the stop
            // flag and the client.
            std::this_thread::sleep_for(
                std::chrono::milliseconds(answer.then == Then::DRIP ? answer.everyMs : 20));
            if (answer.then == Then::DRIP) {
                open = Send(client, "x");
            }
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0) {
                char c;
                // Keeping the old value of open matters: a failed drip must not be undone by a
                // byte that the client sent earlier.
                open = open && ::recv(client, &c, 1, MSG_DONTWAIT) > 0;  // 0: the client went
            }
        }
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    int fd_ = -1;
    uint16_t port_ = 0;
    // Atomic because the destructor sets it while the accepting and serving threads read it
    // without the mutex.
    std::atomic<bool> stop_{false};
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::map<std::string, Answer> routes_;
    std::thread thread_;
    std::vector<std::thread> connections_;  // only the accepting thread adds, the destructor joins
};
