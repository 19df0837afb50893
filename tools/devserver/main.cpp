// devserver: plays the game server's side of a session for the client on this machine.
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <charconv>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/devserver/DevServer.hpp"

namespace {

void Usage(std::ostream& out) {
    out << "usage: devserver [--tcp-port N] [--ws-port N] [--http-port N] [--scenario FILE] [--http-root "
           "DIR]\n"
           "  ports default to 7777, 7778 and 7779; 0 lets the system pick one\n"
           "  --scenario defaults to the repository's scenarios/default.json\n";
}

// Accepts only a whole decimal number up to 65535 and leaves port untouched otherwise. "7778x"
// fails because parsing stops before the end, "70000" is over the limit, and an empty text or "-1"
// does not parse as unsigned.
bool ParsePort(std::string_view text, uint16_t& port) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > 65535) {
        return false;
    }
    port = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

// Exit codes: 0 after help or a normal stop, 1 when the server cannot start, 2 for bad arguments.
int main(int argc, char** argv) {
    Dev::DevServerOptions options;
    options.tcpPort = 7777;
    options.wsPort = 7778;
    options.httpPort = 7779;
#ifdef DEVSERVER_DEFAULT_SCENARIO
    options.scenarioFile = DEVSERVER_DEFAULT_SCENARIO;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        }
        // Apart from help, every option takes a value, so this check comes before the name is
        // looked at: an unknown option in last place is also reported as lacking a value.
        if (i + 1 >= argc) {
            std::cerr << "devserver: " << arg << " needs a value\n";
            Usage(std::cerr);
            return 2;
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--tcp-port") {
            ok = ParsePort(value, options.tcpPort);
        } else if (arg == "--ws-port") {
            ok = ParsePort(value, options.wsPort);
        } else if (arg == "--http-port") {
            ok = ParsePort(value, options.httpPort);
        } else if (arg == "--scenario") {
            options.scenarioFile = value;
        } else if (arg == "--http-root") {
            options.httpRoot = value;
        } else {
            std::cerr << "devserver: unknown option " << arg << "\n";
            Usage(std::cerr);
            return 2;
        }
        if (!ok) {
            std::cerr << "devserver: bad port " << value << " for " << arg << "\n";
            return 2;
        }
    }

    Dev::DevServer server(options);
    if (!server.Start()) {
        std::cerr << "devserver: " << server.Error() << "\n";
        return 1;
    }
    // The ports are asked from the server because an option of 0 lets the system choose. The final
    // endl flushes, so a program reading the output sees them at once.
    std::cout << "tcp 127.0.0.1:" << server.TcpPort() << "\n"
              << "ws 127.0.0.1:" << server.WsPort() << "\n"
              << "http 127.0.0.1:" << server.HttpPort() << std::endl;

    // This context serves only the signal wait. run() blocks the main thread until SIGINT or
    // SIGTERM completes that wait, then returns because no work is left.
    boost::asio::io_context signals;
    boost::asio::signal_set stopSignals(signals, SIGINT, SIGTERM);
    stopSignals.async_wait([](const boost::system::error_code&, int) {});
    signals.run();
    server.Stop();
    std::cout << "devserver stopped" << std::endl;
    return 0;
}
