#pragma once
// What the development server says and when: a script run on every new connection and replies to
// the client's envelopes by family and command, each step optionally delayed. The file format is
// described in scenarios/README.md.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Envelope.hpp"

namespace Dev {

class Scenario {
public:
    struct Step {
        Envelope envelope;
        std::chrono::milliseconds delay{0};  // from the trigger: the connection or the received envelope
    };
    struct Reply {
        int commandFamily = 0;
        int command = 0;
        std::vector<Step> send;
    };

    // An empty scenario: says nothing, answers nothing.
    Scenario() = default;
    static std::optional<Scenario> Parse(std::string_view json, std::string* reason = nullptr);
    static std::optional<Scenario> LoadFile(const std::string& path, std::string* reason = nullptr);

    const std::vector<Step>& OnConnect() const { return onConnect_; }
    const std::vector<Reply>& Replies() const { return replies_; }
    // Steps of every reply that matches, in file order.
    std::vector<Step> RepliesTo(int commandFamily, int command) const;

private:
    std::vector<Step> onConnect_;
    std::vector<Reply> replies_;
};

}  // namespace Dev
