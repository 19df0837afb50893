/*
 * Parses the arguments and runs the client. Bad options print the error and usage to stderr and
 * return 2, help returns 0, and otherwise Run's code is returned.
 */
#include "app/ClientApp.hpp"
#include "app/ClientOptions.hpp"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ClientOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "client: %s\n%s", error.c_str(), ClientOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(ClientOptions::Usage().c_str(), stdout);
        return 0;
    }
    return ClientApp(*options).Run();
}
